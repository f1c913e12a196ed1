#include "game/minigames/AppleCollisionDetection.h"

#include <string>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionEvents.h"

namespace game {

using Self = AppleCollisionDetection;

namespace {

constexpr int32_t kApplesToCollect = 30;
constexpr float kDragDepth = 10.0f;

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, miniGameCamera);
    ENGINE_FIELD(d, part);
    ENGINE_FIELD(d, CountText);
    ENGINE_FIELD(d, CollectedApples);
}

void Self::start() {
    if (!part) part = gameObject().getComponent<engine::ParticleSystem>();
    if (auto* camera = engine::checked::get(*this, miniGameCamera, "miniGameCamera")) camera->setEnabled(true);
}

// Apples already falling when the emission stops still count, past 30; the controller acts
// on the first completion only.
void Self::onParticleCollision(engine::GameObject& other) {
    engine::log("I am Here in Toys" + other.name + other.tag);
    if (other.tag != "Toys") return;
    CollectedApples += 1;
    if (auto* text = engine::checked::get(*this, CountText, "CountText"))
        text->text = "Collected : " + std::to_string(CollectedApples) + "/30";
    if (CollectedApples < kApplesToCollect) return;
    if (MissionEvents* mission = missionEvents(*this)) mission->levelComplete();
    if (auto* apples = engine::checked::get(*this, part, "part")) apples->stop();
}

void Self::onBeginDrag(engine::PointerEvent& event) {
    engine::log("OnBeginDrag");
    follow(event);
}

void Self::onDrag(engine::PointerEvent& event) {
    engine::log("OnDrag");
    follow(event);
}

// Along x only: the height stays and the depth is always 10. The pointer is read at depth
// 0, where only an orthographic camera spreads the screen across the world.
void Self::follow(const engine::PointerEvent& event) {
    auto* camera = engine::checked::get(*this, miniGameCamera, "miniGameCamera");
    if (!camera) return;
    if (!camera->orthographic) engine::checked::gap(*this, "orthographic miniGameCamera: the basket cannot follow");
    const glm::vec3 point = camera->screenToWorldPoint({event.position.x, event.position.y, 0.0f});
    gameObject().setPosition({point.x, gameObject().position().y, kDragDepth});
}

}  // namespace game
