// The controller's side of MissionEvents: each event is one of its own operations.
#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/mission/Gameplay_Script_Handler.h"
#include "game/mission/Levels.h"

namespace game {

using engine::GameObject;
using engine::checked::setActive;
using Self = Gameplay_Script_Handler;

// Once per caller type: a script asking every frame would flood the log.
Self* Self::running(const engine::Component& caller) {
    Self* controller = gsh.get();
    if (!controller) engine::checked::logOnce(caller, "no mission controller");
    return controller;
}

// The upcast keeps null as null, so a script in a scene without a controller gets null here and
// has to test it before raising an event.
MissionEvents* missionEvents(const engine::Component& caller) { return Self::running(caller); }

void Self::taskDone() { callTaskHandler(); }

void Self::levelFailed() { level_fail_dailoug(); }

void Self::levelComplete() { level_complete_dailoug(); }

void Self::levelCompleteLater() { level_complete_dailoug_delay(); }

void Self::objective(int32_t number) { openSecondaryObjective(number); }

void Self::fade() { startFade(); }

// The runner is handed on in the controller's place, so the fade's sequence belongs to that
// behaviour; the overload without a runner starts it on the controller.
void Self::fade(engine::Behaviour& runner) { fades_.start(runner); }

void Self::fadeOverlay(bool shown) { fades_.show(shown); }

void Self::freeze() { hideAllControls(); }

void Self::hideButtons() { hide_all_game_play_buttons(); }

int32_t Self::answersCounted() const { return option; }

void Self::countAnswer() { ++option; }

// ---- Control modes

void Self::holdStick(const engine::Component& caller) {
    auto* stick = engine::checked::get(caller, joystick, "joystick on the mission controller");
    if (!stick) return;
    stick->forceRelease();
    stick->stopMovement = true;
    // The parent goes off rather than the stick alone, which takes everything else under that
    // holder off the screen too.
    if (GameObject* holder = stick->gameObject().parent()) holder->setActive(false);
    else engine::checked::gap(caller, "parent above the joystick");
}

void Self::carControls() { loadCarControls(); }

void Self::walkingControls() { loadThirdPersonControls(); }

void Self::showMiniMap() { setActive(miniMap, true); }

// Runs to its end even when it switches off the caller's volume: nothing after that waits.
void Self::takeVehicle(const engine::Component& caller, const ObjectRef& protocol, const ObjectRef& fireButton) {
    // A level without a row, or whose row has no take-over, is a normal case: the call returns
    // with nothing changed and nothing logged.
    const Level* level = levelRow(selectedLevel_Prefs);
    if (!level || !level->takeOver) return;
    const TakeOver& row = *level->takeOver;
    // The row holds a pointer to member, so the level table picks which of this controller's
    // fields is the vehicle.
    GameObject* vehicle = (this->*(row.vehicle)).get();
    auto* driving = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    // Tested before the first switch: on failure the camera, the hidden objects and the shown ones
    // all stay as they were.
    if (!driving) {
        engine::checked::log(caller, "level " + std::to_string(selectedLevel_Prefs) + " has no vehicle to take");
        return;
    }
    driving->acceptDrivingInput = true;
    setActive(vehicleCam, true);
    if (auto* follow = vehicleCam ? vehicleCam->getComponent<engine::FollowCamera>() : nullptr) {
        follow->target = vehicle;
        // The sign of `distance` decides for both values: at -1 the camera keeps its own distance
        // and height, while 0 or more overwrites the two together.
        if (row.distance >= 0.0f) {
            follow->distance = row.distance;
            follow->height = row.height;
        }
    } else {
        engine::checked::log(caller, "vehicleCam has no follow camera");
    }
    // Hiding comes before showing, so an object named on both sides ends up shown.
    for (MissionObject hidden : row.hidden) setActive(this->*hidden, false);
    for (TakeOver::Shown shown : row.shown) {
        switch (shown) {
            case TakeOver::Shown::Protocol: setActive(protocol, true); break;
            case TakeOver::Shown::FireButton: setActive(fireButton, true); break;
            case TakeOver::Shown::CityMap: setActive(CityMap, true); break;
        }
    }
}

void Self::walkerBack() {
    openSecondaryObjective(0);
    // Player and camera are switched on before the walking controls load, so that call finds both
    // active.
    setActive(thirdPersonPlayer, true);
    setActive(thirdPersonPlayerCam, true);
    loadThirdPersonControls();
}

// ---- The hose, the chase and the endings

engine::Slider* Self::fireMeter(const engine::Component& caller) {
    return engine::checked::get(caller, fireSlider, "fireSlider on the mission controller");
}

void Self::sprayOff(const engine::Component& caller) {
    engine::checked::setActive(caller, sprayWater, "sprayWater on the mission controller", false);
}

namespace {

float speedOf(const engine::Component& caller, const Self::ObjectRef& vehicle, const char* name) {
    if (auto* driving = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr)
        return driving->currentSpeedKmh;
    // A missing vehicle and one without a controller both end here and read as standing still. In
    // chaseSpeeds, a player car at 60 with no police car gives 60 and 0.
    engine::checked::logOnce(caller, std::string(name) + " has no vehicle controller");
    return 0.0f;
}

}  // namespace

ChaseSpeeds Self::chaseSpeeds(const engine::Component& caller) const {
    return {speedOf(caller, playerCar, "playerCar"), speedOf(caller, policeShootingCar, "policeShootingCar")};
}

void Self::parkPlayerCar(const engine::Component& caller) {
    // A kinematic body is no longer moved by forces or collisions, so the car stays put until
    // something clears the flag.
    if (auto* body = playerCar ? playerCar->getComponent<engine::Rigidbody>() : nullptr) body->isKinematic = true;
    else engine::checked::logOnce(caller, "no rigid body on 'playerCar'");
}

void Self::gangsterBrokeDown(engine::Behaviour& runner) {
    // The sequence is registered under this name on the runner, so stopping it by name has to go
    // through the runner, not the controller.
    runner.startSequence("cutscene_GangsterCarBroken", cutscenes_.cutscene_GangsterCarBroken());
}

GameObject* Self::cutscene(size_t index) const {
    // Null means either an index past the end or an empty entry; the caller can't tell which.
    return index < Cutscene_level_1.size() ? Cutscene_level_1[index].get() : nullptr;
}

GameObject* Self::levelEnding(const engine::Component& caller) {
    // Levels count from 1 and the list from 0, so level 5 reads entry 4. The signed 64-bit index
    // lets level 0 become -1 instead of wrapping to a huge position.
    const ObjectRef* ending =
        engine::checked::at(caller, levelEndingCutScenes, int64_t(selectedLevel_Prefs) - 1, "levelEndingCutScenes");
    return ending ? ending->get() : nullptr;
}

// The image goes out as a weak handle, so a caller may keep it across frames and test it before
// each use.
engine::Ref<engine::Image> Self::ringFrame() const { return imageParent; }

engine::Ref<engine::Image> Self::ringFill() const { return imageFiller; }

// This is the controller's own field, the one takeVehicle and levelEnding go by, not a fresh read
// of the saved key that LevelEnd::complete looks up.
int32_t Self::levelNumber() const { return selectedLevel_Prefs; }

}  // namespace game
