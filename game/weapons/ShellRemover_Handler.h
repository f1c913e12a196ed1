#pragma once
#include "engine/core/Component.h"

namespace game {

// An ejected minigun shell: thrown forward once with a random force of 40 to 69 as it is
// made (or taken from the pool again), gone 0.5 s later.
class ShellRemover_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(ShellRemover_Handler)
    static void describe(engine::Describe<ShellRemover_Handler>& d);

    void onEnable() override;
    engine::Sequence delayed_ObjectPool_Destroyer();
};

}  // namespace game
