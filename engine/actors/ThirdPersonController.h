#pragma once
#include "engine/actors/ActorSystem.h"

namespace engine {

class Joystick;

// The walking player: moved by its on-screen joystick or the keys (WASD, arrows), relative
// to its camera's heading on the ground, turning to face where it walks. The heading is the
// camera's when the stick is pushed and stays while it points the same way: a camera that
// swings round behind the walker would otherwise turn a held diagonal into a circle. Its object's
// CapsuleCollider keeps it out of solid colliders; it stays at its height (no gravity).
class ThirdPersonController : public Actor {
public:
    ENGINE_TYPE(ThirdPersonController)

    Ref<Joystick> joystick;
    Ref<GameObject> cameraObject;  // without one, world axes: up the stick is +z
    float speed = 4.0f;            // m/s at full stick
    bool acceptInput = true;
    bool crouch = false;
    float crouchSpeedFactor = 0.5f;

    static void describe(Describe<ThirdPersonController>& d);
    ActorSystem::Phase phase() const override { return ActorSystem::Phase::Walker; }
    void step(float delta) override;
    void onEnable() override;

    void toggleCrouch() { crouch = !crouch; }

    // The ground directions that up and right on the stick walk along now.
    glm::vec3 walkAhead() const { return holding_ ? heldAhead_ : cameraAhead(); }
    glm::vec3 walkSide() const { return holding_ ? heldSide_ : cameraSide(); }

private:
    glm::vec2 stick() const;
    glm::vec3 cameraAhead() const;
    glm::vec3 cameraSide() const;
    void holdHeading(glm::vec2 stick);
    void moveBy(const glm::vec3& offset);

    bool holding_ = false;
    glm::vec2 heldStick_{0.0f};  // unit direction of the stick when the heading was taken
    glm::vec3 heldAhead_{0.0f, 0.0f, 1.0f};
    glm::vec3 heldSide_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
