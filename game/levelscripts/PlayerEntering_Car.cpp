#include "game/levelscripts/PlayerEntering_Car.h"

#include "engine/actors/ThirdPersonController.h"
#include "engine/physics/Collider.h"
#include "game/mission/MissionEvents.h"

namespace game {

using engine::Sequence;

namespace {

constexpr float kTakeOverWait = 2.0f;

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
    MissionEvents* mission = missionEvents(*this);
    if (!mission) return;
    // The fade runs on the controller: the take-over may switch this volume off in the frame
    // the fade turns to its second half, and the overlay must clear all the same.
    mission->fade();
    if (enableCarControls) startSequence("delayedEnableCarControls", delayedEnableCarControls());
    else if (enableThirdPersonControl)
        startSequence("delayedEnableThirdPersonControls", delayedEnableThirdPersonControls());
}

// Runs to its end even when the take-over switches off its own volume: nothing after that
// waits.
Sequence PlayerEntering_Car::delayedEnableCarControls() {
    if (MissionEvents* mission = missionEvents(*this)) mission->showMiniMap();
    co_await wait(kTakeOverWait);
    MissionEvents* mission = missionEvents(*this);
    if (!mission) co_return;
    mission->takeVehicle(*this, Protocol, FireButton);
    mission->carControls();  // every level, also one without a vehicle to take
}

Sequence PlayerEntering_Car::delayedEnableThirdPersonControls() {
    co_await wait(kTakeOverWait);
    if (MissionEvents* mission = missionEvents(*this)) mission->walkingControls();
}

}  // namespace game
