#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

// Small steps the splash, menu, garage and wallet share.
namespace game::frontend {

using ObjectRef = engine::Ref<engine::GameObject>;

// Every menu button's click; silent when there is no sound manager.
void playButtonClick();

// a + b held within 32 bits: saved counts (coins, unlocked levels) may hold any value, and
// running past the end of the range must not wrap them round.
int32_t clampedSum(int64_t a, int64_t b);

}  // namespace game::frontend
