/*
 * Steps a body's velocity and position, and ties its membership in the physics world to being
 * enabled.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::integrate(float delta, const glm::vec3& gravity) {
    // Taken and cleared before the early returns, so forces don't pile up on a kinematic body.
    const glm::vec3 force = force_;
    force_ = glm::vec3(0.0f);
    if (isKinematic) return;
    // Written negated so that a NaN mass is refused too.
    if (!(mass > 0.0f)) {
        checked::logOnce(*this, "mass must be above 0 on '" + gameObject().path() + "'; body not moved");
        return;
    }
    const glm::vec3 acceleration = force / mass + (useGravity ? gravity : glm::vec3(0.0f));
    velocity += acceleration * delta;
    // The clamp keeps strong drag from reversing the motion: drag 3 over 0.5 s gives -0.5, taken
    // as 0.
    velocity *= std::clamp(1.0f - drag * delta, 0.0f, 1.0f);
    gameObject().setPosition(gameObject().position() + velocity * delta);
}

void Rigidbody::onEnable() { world().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(*this);
    velocity = glm::vec3(0.0f);
    force_ = glm::vec3(0.0f);
}

}  // namespace engine
