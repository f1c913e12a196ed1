#pragma once
// Driving a test world at the fixed step, shared by the scene fixtures.
#include <cmath>

#include "engine/core/World.h"

namespace game::test {

inline constexpr double kFixedStep = 1.0 / 60.0;

inline void stepFrames(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kFixedStep);
}

// Whole steps of game time at time scale 1.
inline void advanceSeconds(engine::World& world, double seconds) {
    stepFrames(world, int(std::lround(seconds / kFixedStep)));
}

// The back key down for one frame, up in the next.
inline void pressBackKey(engine::World& world) {
    world.input().push({engine::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    stepFrames(world, 1);
    world.input().push({engine::InputEvent::Type::KeyUp, 0, {}, "Escape"});
}

}  // namespace game::test
