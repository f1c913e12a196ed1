#include "engine/actors/ThirdPersonController.h"

#include <cmath>

#include "engine/actors/Heading.h"
#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Joystick.h"

namespace engine {

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    ENGINE_FIELD(d, joystick);
    ENGINE_FIELD(d, cameraObject);
    ENGINE_FIELD(d, speed);
    ENGINE_FIELD(d, acceptInput);
    ENGINE_FIELD(d, crouch);
    ENGINE_FIELD(d, crouchSpeedFactor);
    ENGINE_METHOD(d, toggleCrouch);
}

void ThirdPersonController::onEnable() {
    Actor::onEnable();
    if (!gameObject().getComponent<CapsuleCollider>()) checked::gap(*this, "CapsuleCollider; nothing blocks it");
}

namespace {
// A stick turned further than this from where it pointed takes the camera's heading afresh.
const float kSameWayCos = std::cos(glm::radians(25.0f));
}  // namespace

void ThirdPersonController::step(float delta) {
    if (!acceptInput) return;
    const glm::vec2 v = stick();
    holdHeading(v);
    const glm::vec3 direction = walkAhead() * v.y + walkSide() * v.x;
    if (direction == glm::vec3(0.0f)) return;
    moveBy(direction * (speed * (crouch ? crouchSpeedFactor : 1.0f) * delta));
    faceDirection(gameObject(), direction);
}

void ThirdPersonController::holdHeading(glm::vec2 v) {
    if (v == glm::vec2(0.0f)) {
        holding_ = false;
        return;
    }
    const glm::vec2 way = glm::normalize(v);
    if (holding_ && glm::dot(way, heldStick_) >= kSameWayCos) return;
    holding_ = true;
    heldStick_ = way;
    heldAhead_ = cameraAhead();
    heldSide_ = cameraSide();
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

// Up the stick is the camera's forward on the ground, right is its right; without a camera,
// the world's axes. A camera looking straight down has no forward on the ground: its up serves.
glm::vec3 ThirdPersonController::cameraAhead() const {
    const GameObject* cam = cameraObject.get();
    if (!cam) return {0.0f, 0.0f, 1.0f};
    const glm::vec3 ahead = flatDirection(cam->forward());
    return ahead == glm::vec3(0.0f) ? flatDirection(cam->up()) : ahead;
}

glm::vec3 ThirdPersonController::cameraSide() const {
    const GameObject* cam = cameraObject.get();
    return cam ? flatDirection(cam->right()) : glm::vec3(1.0f, 0.0f, 0.0f);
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
