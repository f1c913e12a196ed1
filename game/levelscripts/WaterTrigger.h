#pragma once
#include "engine/core/Component.h"

namespace game {

// Deadly water: a player contact fails the level, every time; the controller keeps the first.
class WaterTrigger : public engine::Behaviour {
public:
    ENGINE_TYPE(WaterTrigger)
    static void describe(engine::Describe<WaterTrigger>&) {}

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
