#include "game/levelscripts/PlayerEntering_Car.h"

#include <iterator>
#include <vector>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/mission/Gameplay_Script_Handler.h"
#include "game/mission/Levels.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using Mission = Gameplay_Script_Handler;
using ObjectRef = Mission::ObjectRef;

namespace {

constexpr float kTakeOverWait = 2.0f;

using Shown = TakeOver::Shown;

const ObjectRef& shownObject(const Mission& c, const PlayerEntering_Car& volume, Shown shown) {
    switch (shown) {
        case Shown::Protocol: return volume.Protocol;
        case Shown::FireButton: return volume.FireButton;
        case Shown::CityMap: break;
    }
    return c.CityMap;
}

using engine::checked::setActive;

}  // namespace

void PlayerEntering_Car::describe(engine::Describe<PlayerEntering_Car>& d) {
    ENGINE_FIELD(d, enableCarControls);
    ENGINE_FIELD(d, enableThirdPersonControl);
    ENGINE_FIELD(d, Protocol);
    ENGINE_FIELD(d, FireButton);
    ENGINE_METHOD(d, delayedEnableCarControls);
    ENGINE_METHOD(d, delayedEnableThirdPersonControls);
}

void PlayerEntering_Car::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<engine::ThirdPersonController>()) return;
    if (auto* volume = gameObject().getComponent<engine::Collider>()) volume->setEnabled(false);
    Mission* c = Mission::running(*this);
    if (!c) return;
    // The fade runs on the controller: the take-over may switch this volume off in the frame
    // the fade turns to its second half, and the overlay must clear all the same.
    c->events().fade();
    if (enableCarControls) startSequence("delayedEnableCarControls", delayedEnableCarControls());
    else if (enableThirdPersonControl)
        startSequence("delayedEnableThirdPersonControls", delayedEnableThirdPersonControls());
}

Sequence PlayerEntering_Car::delayedEnableCarControls() {
    if (Mission* c = Mission::running(*this)) setActive(c->miniMap, true);
    co_await wait(kTakeOverWait);
    Mission* c = Mission::running(*this);
    if (!c) co_return;
    takeOver(*c);
    c->loadCarControls();  // every level, also one without a vehicle to take
}

// Runs to its end even when it switches off its own volume: nothing after that waits.
void PlayerEntering_Car::takeOver(Mission& c) {
    const Level* level = levelRow(c.selectedLevel_Prefs);
    if (!level || !level->takeOver) return;
    const TakeOver* row = &*level->takeOver;
    GameObject* vehicle = (c.*(row->vehicle)).get();
    auto* driving = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    if (!driving) {
        engine::checked::log(*this, "level " + std::to_string(c.selectedLevel_Prefs) + " has no vehicle to take");
        return;
    }
    driving->acceptDrivingInput = true;
    setActive(c.vehicleCam, true);
    if (auto* follow = c.vehicleCam ? c.vehicleCam->getComponent<engine::FollowCamera>() : nullptr) {
        follow->target = vehicle;
        if (row->distance >= 0.0f) {
            follow->distance = row->distance;
            follow->height = row->height;
        }
    } else {
        engine::checked::log(*this, "vehicleCam has no follow camera");
    }
    for (MissionObject hidden : row->hidden) setActive(c.*hidden, false);
    for (Shown shown : row->shown) setActive(shownObject(c, *this, shown), true);
}

Sequence PlayerEntering_Car::delayedEnableThirdPersonControls() {
    co_await wait(kTakeOverWait);
    if (Mission* c = Mission::running(*this)) c->loadThirdPersonControls();
}

}  // namespace game
