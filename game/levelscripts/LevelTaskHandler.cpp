#include "game/levelscripts/LevelTaskHandler.h"

#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionEvents.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Sequence;

namespace {

constexpr float kFillStep = 0.005f;
constexpr float kFillWait = 0.01f;
constexpr float kEndingWait = 2.0f;

bool carriesVehicle(GameObject& object) { return object.getComponent<engine::VehicleController>() != nullptr; }

bool isVehicle(Collider& c) { return carriesVehicle(c.gameObject()) || carriesVehicle(*c.gameObject().root()); }

bool isWalker(Collider& c) { return c.gameObject().getComponent<engine::ThirdPersonController>() != nullptr; }

using engine::checked::setActive;

}  // namespace

void LevelTaskHandler::describe(engine::Describe<LevelTaskHandler>& d) {
    ENGINE_FIELD(d, imageParent);
    ENGINE_FIELD(d, imageFiller);
    ENGINE_FIELD(d, inParkingSpot);
    ENGINE_FIELD(d, levelCompleted);
    ENGINE_FIELD(d, finalSpot);
    ENGINE_FIELD(d, spawnNextTrigger);
    ENGINE_FIELD(d, OnFireObject);
    ENGINE_FIELD(d, CutScenes);
    ENGINE_METHOD(d, delayedUpdateHandler);
    ENGINE_METHOD(d, deleyedLevelComplete);
    ENGINE_METHOD(d, pickup_wireless);
    ENGINE_METHOD(d, GetInBank);
}

void LevelTaskHandler::start() { copyRing(); }

void LevelTaskHandler::copyRing() {
    if (MissionEvents* mission = missionEvents(*this)) {
        imageParent = mission->ringFrame();
        imageFiller = mission->ringFill();
    }
}

void LevelTaskHandler::onTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (carriesVehicle(object)) engine::log("Outer ++++++++++++++++++++++" + object.name);
    if (isVehicle(other)) vehicleArrives();
    else if (isWalker(other)) walkerArrives();
}

void LevelTaskHandler::vehicleArrives() {
    // Contacts come before the first frame's start: a volume switched on around a vehicle
    // that is already inside gets the ring here.
    if (!imageFiller) copyRing();
    engine::log("Inner Collider");
    inParkingSpot = true;
    showRing(true);
    // Each arrival runs its own fill; one still running from an earlier visit keeps going.
    startSequence("delayedUpdateHandler", delayedUpdateHandler());
}

void LevelTaskHandler::walkerArrives() {
    // Off first, so the walker reports once.
    if (auto* volume = gameObject().getComponent<Collider>()) volume->setEnabled(false);
    reportTask();
    if (finalSpot) return;  // on foot a final spot does not end the level
    gameObject().setActive(false);
    setActive(spawnNextTrigger, true);
}

void LevelTaskHandler::onTriggerExit(Collider& other) {
    if (!isVehicle(other)) return;
    inParkingSpot = false;
    setFill(0.0f);
    showRing(false);
}

// One step of the fill, then a fresh sequence for the next. The fill amount is compared with
// 1 exactly: the image clamps, so the 201st step of 0.005 lands on 1. A sequence finishes the
// task only when it finds the ring full as it starts: the sequence whose step made it full
// waits, starts a fresh one that finishes and resets the ring, and then finds it empty. The
// one before, which saw that step happen inside its own, leaves the full ring alone, so a
// final spot's level end meets exactly one older sequence (rule e) or none.
Sequence LevelTaskHandler::delayedUpdateHandler() {
    if (!imageFiller) {
        engine::checked::logOnce(*this, "no parking ring to fill on '" + gameObject().name + "'");
        co_return;
    }
    const bool filling = fill() < 1.0f && inParkingSpot && !levelCompleted;
    if (filling) {
        setFill(fill() + kFillStep);
        co_await wait(kFillWait);
        startSequence("delayedUpdateHandler", delayedUpdateHandler());
        engine::log("LOOP1");
    }
    if (!filling && fill() == 1.0f && inParkingSpot && !levelCompleted) {
        finishParking();
    } else if (!inParkingSpot) {
        co_return;
    } else if (!levelCompleted) {
        engine::log("LOOP5");
        co_await nextFrame();
    } else if (finalSpot) {
        // A final spot without an ending cutscene completes within this frame, so the
        // sequence that filled the ring arrives here and reports once more.
        showRing(false);
        reportTask();
    }
}

void LevelTaskHandler::finishParking() {
    setFill(0.0f);
    showRing(false);
    if (finalSpot) {
        startSequence("deleyedLevelComplete", deleyedLevelComplete());
        engine::log("LOOP2");
        return;
    }
    reportTask();
    setActive(spawnNextTrigger, true);
    gameObject().setActive(false);
    engine::log("LOOP4");
}

Sequence LevelTaskHandler::deleyedLevelComplete() {
    if (GameObject* ending = endingCutscene()) {
        ending->setActive(true);
        co_await wait(kEndingWait);
    }
    levelCompleted = true;
    if (MissionEvents* mission = missionEvents(*this)) mission->hideButtons();
    co_await wait(kEndingWait);
    if (MissionEvents* mission = missionEvents(*this)) mission->levelComplete();
}

// The current level's entry of levelEndingCutScenes; an empty entry means the level has none.
GameObject* LevelTaskHandler::endingCutscene() {
    MissionEvents* mission = missionEvents(*this);
    return mission ? mission->levelEnding(*this) : nullptr;
}

void LevelTaskHandler::pickup_wireless() {
    if (MissionEvents* mission = missionEvents(*this)) mission->objective(0);
}

void LevelTaskHandler::GetInBank() {
    if (MissionEvents* mission = missionEvents(*this)) mission->walkerBack();
}

void LevelTaskHandler::reportTask() {
    if (MissionEvents* mission = missionEvents(*this)) mission->taskDone();
}

void LevelTaskHandler::showRing(bool shown) {
    if (imageParent) imageParent->gameObject().setActive(shown);
    if (imageFiller) imageFiller->gameObject().setActive(shown);
}

float LevelTaskHandler::fill() const { return imageFiller ? imageFiller->fillAmount() : 0.0f; }

void LevelTaskHandler::setFill(float amount) {
    if (imageFiller) imageFiller->setFillAmount(amount);
}

}  // namespace game
