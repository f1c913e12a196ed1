/*
 * Switches a level's root on and moves the walker or a vehicle to the marks among that root's
 * children. collectRoots() has to run first, because the later lookups go through the list it
 * fills; load() then takes a level number and lets that level's row decide what is placed. A
 * missing root or mark is logged and its step skipped, so the rest of the set-up still runs.
 */
#include "game/mission/LevelSetup.h"

#include <string>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "game/mission/Levels.h"

namespace game {

using engine::GameObject;
using engine::checked::setActive;

void LevelSetup::collectRoots() {
    // Cleared before the parent is checked, so a repeated call adds no duplicates and a scene
    // without the parent leaves an empty list.
    f_.totalLevels.clear();
    if (!f_.totalLevels_Parent) return;
    for (size_t i = 0; i < f_.totalLevels_Parent->childCount(); ++i)
        f_.totalLevels.emplace_back(f_.totalLevels_Parent->child(i));
}

GameObject* LevelSetup::root(int32_t number) const {
    // The number indexes the list unshifted, while levelRow() subtracts one: number 1 means entry
    // 1 here and row 0 there.
    const auto* entry = engine::checked::at(owner_, f_.totalLevels, number, "totalLevels");
    return entry ? entry->get() : nullptr;
}

GameObject* LevelSetup::currentRoot() const { return root(f_.selectedLevel_Prefs); }

void LevelSetup::load(int32_t number) {
    const auto* entry = engine::checked::at(owner_, f_.totalLevels, number, "totalLevels");
    if (!entry) return;
    setActive(*entry, true);
    engine::log("loadNexrLevel");
    place(number);
}

void LevelSetup::place(int32_t number) {
    const Level* level = levelRow(number);
    if (!level) return;
    switch (level->pose) {
        case LevelStartPose::InCar: seatInCar(number); return;
        case LevelStartPose::AsPlaced: return;
        case LevelStartPose::Walker: break;
    }
    // Only the Walker pose gets this far, so hideMiniMap, vehicle and logLevel have no effect with
    // the other two poses.
    if (level->hideMiniMap) setActive(f_.miniMap, false);
    if (level->vehicle) placeAt((f_.*(level->vehicle)).get(), kVehicleMark, number);
    if (level->logLevel) engine::log("loadNexrLevelleveno+" + std::to_string(number));
    placeAt(f_.thirdPersonPlayer.get(), kWalkerMark, number);
}

// A level that starts in the car does not offer the car's entry trigger.
void LevelSetup::seatInCar(int32_t number) {
    placeAt(f_.playerCar.get(), kVehicleMark, number);
    acceptDrivingInput(f_.playerCar.get());
    setActive(f_.vehicleCam, true);
    if (auto* follow = f_.vehicleCam ? f_.vehicleCam->getComponent<engine::FollowCamera>() : nullptr) {
        // The camera needs its target here because no entry take-over has run for a level that
        // starts seated.
        follow->target = f_.playerCar;
        follow->distance = 6.0f;
        follow->height = 3.0f;
    }
    setActive(f_.thirdPersonPlayerCam, false);
    setActive(f_.thirdPersonPlayer, false);
    setActive(f_.playerCarEnter, false);
}

void LevelSetup::placeAt(GameObject* object, size_t child, int32_t number) const {
    GameObject* levelRoot = root(number);
    GameObject* mark = levelRoot ? levelRoot->child(child) : nullptr;
    if (!object || !mark) {
        engine::checked::log(owner_, "nothing to place at child " + std::to_string(child));
        return;
    }
    object->setPosition(mark->position());
    object->setRotation(mark->rotation());
}

void LevelSetup::activateChild(size_t child) const {
    GameObject* levelRoot = currentRoot();
    GameObject* object = levelRoot ? levelRoot->child(child) : nullptr;
    if (!object) {
        engine::checked::log(owner_, "the level root has no child " + std::to_string(child));
        return;
    }
    object->setActive(true);
}

void LevelSetup::acceptDrivingInput(GameObject* vehicle) const {
    if (auto* car = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr)
        car->acceptDrivingInput = true;
    else engine::checked::log(owner_, "no vehicle controller to drive");
}

}  // namespace game
