/*
 * Reshapes the car once, as it wakes: chosen() turns the saved number into one that fits every
 * per-vehicle table, and the look and handling are then copied from that entry. The apply methods
 * index those tables unchecked, so they rely on vehicles() being non-zero and on a number from
 * chosen().
 */
#include "game/levelscripts/ChosenVehicle.h"

#include <algorithm>

#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/media/Renderers.h"
#include "game/state/SavedKeys.h"

namespace game {
namespace {

glm::vec3 withHeight(glm::vec3 position, float y) {
    position.y = y;
    return position;
}

}  // namespace

void ChosenVehicle::describe(engine::Describe<ChosenVehicle>& d) {
    ENGINE_FIELD(d, body).required();
    ENGINE_FIELD(d, lightBar);
    ENGINE_FIELD(d, clearance);
    ENGINE_FIELD(d, models);
    ENGINE_FIELD(d, sizes);
    ENGINE_FIELD(d, colours);
    ENGINE_FIELD(d, paints);
    ENGINE_FIELD(d, maxSpeeds);
    ENGINE_FIELD(d, accelerations);
    ENGINE_FIELD(d, steerRates);
}

// The shortest table sets the count: with 5 models but 4 sizes, only vehicles 0 to 3 can be
// chosen. `paints` is left out because it is indexed by swatch, not by vehicle.
size_t ChosenVehicle::vehicles() const {
    return std::min(
        {models.size(), sizes.size(), colours.size(), maxSpeeds.size(), accelerations.size(), steerRates.size()});
}

int ChosenVehicle::chosen() const {
    const engine::Store& store = world().store();
    const int id = store.getInt(keys::selectedCar, 0);
    if (id < 0 || size_t(id) >= vehicles()) {
        if (id != 0) engine::checked::logOnce(*this, "no vehicle " + std::to_string(id) + ", driving vehicle 0");
        return 0;
    }
    if (id != 0 && store.getInt(keys::carBought(id), 0) == 0) {
        engine::checked::logOnce(*this, "vehicle " + std::to_string(id) + " is not owned, driving vehicle 0");
        return 0;
    }
    return id;
}

void ChosenVehicle::awake() {
    if (vehicles() == 0) return;  // no table in the scene: the car as it stands
    const int vehicle = chosen();
    applyLook(vehicle);
    applyHandling(vehicle);
}

void ChosenVehicle::applyLook(int vehicle) {
    auto* mesh = body ? body->getComponent<engine::MeshRenderer>() : nullptr;
    if (!mesh) {
        engine::checked::logOnce(*this, "the body has no MeshRenderer");
        return;
    }
    const glm::vec3 size = sizes[vehicle];
    mesh->model = models[vehicle];
    mesh->size = size;
    // The default is -1 because 0 is a real swatch; a number outside `paints` also falls back to
    // the vehicle's own colour.
    const int paint = world().store().getInt(keys::carPaint(vehicle), -1);
    mesh->colour = paint >= 0 && size_t(paint) < paints.size() ? paints[paint] : colours[vehicle];
    // Half the height is added because the position is the body's middle: with clearance 0.3 and
    // height 1.4 the body goes to y 1.0 and the light bar to 1.72, just above the roof at 1.7.
    body->setLocalPosition(withHeight(body->localPosition(), clearance + size.y / 2));
    if (lightBar) lightBar->setLocalPosition(withHeight(lightBar->localPosition(), clearance + size.y + 0.02f));
}

void ChosenVehicle::applyHandling(int vehicle) {
    auto* car = gameObject().getComponent<engine::VehicleController>();
    // The controller is optional: without one the car changes only its look.
    if (!car) return;
    car->maxSpeedKmh = maxSpeeds[vehicle];
    car->acceleration = accelerations[vehicle];
    car->steerDegPerSec = steerRates[vehicle];
}

}  // namespace game
