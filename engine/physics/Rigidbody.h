#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

// A body moved by the physics step: gravity, continuous forces and drag change its
// velocity, and the velocity moves its object. Nothing pushes back: bodies pass through
// colliders (there is no collision response), so an unsupported body falls for ever.
// Kinematic means not driven by physics: a walker or path mover that moves its object
// itself may carry a kinematic body, but a vehicle controller stands for a car that
// physics drives and stops while its body is kinematic, so a car that should drive
// carries a body without gravity instead. A body that leaves the physics world (disabled or
// deactivated) stops: it comes back at rest, without the forces it had not yet been given.
class Rigidbody : public Component {
public:
    ENGINE_TYPE(Rigidbody)
    static void describe(Describe<Rigidbody>& d) {
        ENGINE_FIELD(d, isKinematic);
        ENGINE_FIELD(d, useGravity);
        ENGINE_FIELD(d, mass);
        ENGINE_FIELD(d, drag);
    }

    ~Rigidbody() override;

    bool isKinematic = false;  // kinematic bodies are moved by their owners only
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;  // share of the velocity lost per second
    glm::vec3 velocity{0.0f};

    // A force in newtons applied through the next physics step; forces added before one
    // step add up and are cleared after it.
    void addForce(const glm::vec3& force) { force_ += force; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    // One step of semi-implicit Euler; clears the forces.
    void integrate(float delta, const glm::vec3& gravity);

    glm::vec3 force_{0.0f};
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
