/*
 * Adds a small rotation to an object's local rotation each step.
 */
#include "engine/actors/Spin.h"

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"

namespace engine {

void Spin::describe(Describe<Spin>& d) {
    ENGINE_FIELD(d, axis);
    ENGINE_FIELD(d, degreesPerSecond);
}

void Spin::step(float delta) {
    if (glm::length(axis) < 1e-6f) {
        checked::gap(*this, "axis");
        return;
    }
    const glm::quat turn = glm::angleAxis(glm::radians(degreesPerSecond * delta), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axis; normalizing stops rounding
    // errors building up.
    gameObject().setLocalRotation(glm::normalize(gameObject().localRotation() * turn));
}

}  // namespace engine
