#include "engine/actors/ThirdPersonController.h"

#include "engine/actors/Heading.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Joystick.h"

namespace engine {

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    d.field("joystick", &ThirdPersonController::joystick);
    d.field("cameraObject", &ThirdPersonController::cameraObject);
    d.field("speed", &ThirdPersonController::speed);
    d.field("acceptInput", &ThirdPersonController::acceptInput);
    d.field("crouch", &ThirdPersonController::crouch);
    d.field("crouchSpeedFactor", &ThirdPersonController::crouchSpeedFactor);
    d.method("toggleCrouch", &ThirdPersonController::toggleCrouch);
}

void ThirdPersonController::onEnable() {
    Actor::onEnable();
    if (!gameObject().getComponent<CapsuleCollider>())
        logOnce("ThirdPersonController on " + gameObject().path() + " has no CapsuleCollider; nothing blocks it");
}

void ThirdPersonController::step(float delta) {
    if (!acceptInput) return;
    const glm::vec3 direction = walkDirection(stick());
    if (direction == glm::vec3(0.0f)) return;
    moveBy(direction * (speed * (crouch ? crouchSpeedFactor : 1.0f) * delta));
    faceDirection(gameObject(), direction);
}

// The joystick while it is held, else the keys. The keys stand in for the stick, so a
// hidden or stopped joystick holds them back too. At most unit length.
glm::vec2 ThirdPersonController::stick() const {
    const Joystick* j = joystick.get();
    if (j && (!j->isActiveAndEnabled() || j->stopMovement)) return glm::vec2(0.0f);
    glm::vec2 v = j ? j->value() : glm::vec2(0.0f);
    if (v == glm::vec2(0.0f)) v = {world().input().axis("Horizontal"), world().input().axis("Vertical")};
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

// Up the stick is the camera's forward on the ground, right is its right.
glm::vec3 ThirdPersonController::walkDirection(glm::vec2 v) const {
    glm::vec3 ahead(0.0f, 0.0f, 1.0f), side(1.0f, 0.0f, 0.0f);
    if (const GameObject* cam = cameraObject.get()) {
        // A camera looking straight down has no forward on the ground: its up serves.
        ahead = flatDirection(cam->forward());
        if (ahead == glm::vec3(0.0f)) ahead = flatDirection(cam->up());
        side = flatDirection(cam->right());
    }
    return ahead * v.y + side * v.x;
}

void ThirdPersonController::moveBy(const glm::vec3& offset) {
    GameObject& self = gameObject();
    const CapsuleCollider* capsule = self.getComponent<CapsuleCollider>();
    if (!capsule || !capsule->isActiveAndEnabled()) {
        self.setPosition(self.position() + offset);
        return;
    }
    const glm::vec3 proposed = capsule->worldCenter() + offset;
    glm::vec3 push = world().system<PhysicsWorld>().resolvePenetration(*capsule, proposed) - proposed;
    push.y = 0.0f;  // floors it stands in do not lift it: it keeps its height
    self.setPosition(self.position() + offset + push);
}

}  // namespace engine
