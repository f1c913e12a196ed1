/*
 * Copies one vehicle's handling figures from three parallel lists into the VehicleController on
 * the same object, once, on awake. The saved choice is the index into all three.
 */
#include "game/levelscripts/GarageVehicle.h"

#include <string>

#include "engine/actors/VehicleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/SavedKeys.h"

namespace game {

using Self = GarageVehicle;

void Self::describe(engine::Describe<Self>& d) {
    d.field("maxSpeedKmh", &Self::maxSpeedKmh);
    d.field("acceleration", &Self::acceleration);
    d.field("steerDegPerSec", &Self::steerDegPerSec);
}

void Self::awake() {
    auto* car = gameObject().getComponent<engine::VehicleController>();
    if (!car) {
        engine::logOnce("GarageVehicle on " + gameObject().path() + " has no VehicleController");
        return;
    }
    // With nothing saved the choice is 0, the first entry.
    const int32_t chosen = world().store().getInt(keys::selectedCar, 0);
    const auto has = [chosen](const std::vector<float>& list) { return chosen >= 0 && size_t(chosen) < list.size(); };
    // All three lists must reach the index before anything is written, so a car never gets a mix:
    // choice 2 with lists of 3, 3 and 2 entries changes nothing.
    if (!has(maxSpeedKmh) || !has(acceleration) || !has(steerDegPerSec)) {
        engine::logOnce("GarageVehicle: no stats for vehicle " + std::to_string(chosen) + "; the car keeps its own");
        return;
    }
    car->maxSpeedKmh = maxSpeedKmh[size_t(chosen)];
    car->acceleration = acceleration[size_t(chosen)];
    car->steerDegPerSec = steerDegPerSec[size_t(chosen)];
}

}  // namespace game
