#pragma once
#include "engine/actors/ActorSystem.h"

namespace engine {

class Joystick;

// The walking player: moved by its on-screen joystick or the keys (WASD, arrows), relative
// to its camera's heading on the ground, turning to face where it walks. Its object's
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

private:
    glm::vec2 stick() const;
    glm::vec3 walkDirection(glm::vec2 stick) const;
    void moveBy(const glm::vec3& offset);
};

}  // namespace engine
