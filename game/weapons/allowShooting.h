#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a zone of the minigun levels in the scene. It has no effect of its own: what enters
// it changes nothing.
class allowShooting : public engine::Behaviour {
public:
    ENGINE_TYPE(allowShooting)
    static void describe(engine::Describe<allowShooting>& d);
};

}  // namespace game
