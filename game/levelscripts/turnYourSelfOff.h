#pragma once
#include "engine/core/Component.h"

namespace game {

// A prop that, `timer` seconds after its first frame, switches itself off (`turnFalse`) or
// switches `nextObject` on and then itself off (`turnTrue`). `turnFalse` wins when both are
// set; with neither it does nothing. Showing it again later does not repeat it.
class turnYourSelfOff : public engine::Behaviour {
public:
    ENGINE_TYPE(turnYourSelfOff)
    static void describe(engine::Describe<turnYourSelfOff>& d);

    float timer = 0.0f;
    bool turnFalse = false;
    bool turnTrue = false;
    engine::Ref<engine::GameObject> nextObject;

    void start() override;
    void turnThisOff();
    void turnObjectOn();
};

}  // namespace game
