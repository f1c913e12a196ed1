#pragma once
#include "engine/core/Component.h"

namespace game {

// Plays the sound source on its own object when a scene event asks.
class Playsound : public engine::Behaviour {
public:
    ENGINE_TYPE(Playsound)
    static void describe(engine::Describe<Playsound>& d);

    void Clicky();
};

}  // namespace game
