/*
 * Saves the picked swatch number under a key made from the vehicle number; ChosenVehicle later
 * uses it as an index into its paints.
 */
#include "game/frontend/PaintChoice.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/state/SavedKeys.h"

namespace game {

void PaintChoice::describe(engine::Describe<PaintChoice>& d) {
    ENGINE_FIELD(d, vehicle);
    ENGINE_METHOD(d, choosePaint);
}

void PaintChoice::choosePaint(int32_t swatch) { world().store().setInt(keys::carPaint(vehicle), swatch); }

}  // namespace game
