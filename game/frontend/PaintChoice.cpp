/*
 * Saves the picked swatch number under its vehicle's paint key, where ChosenVehicle later reads it
 * as an index into its `paints`.
 */
#include "game/frontend/PaintChoice.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/state/SavedKeys.h"

namespace game {

void PaintChoice::describe(engine::Describe<PaintChoice>& d) {
    d.field("vehicle", &PaintChoice::vehicle);
    d.method("choosePaint", &PaintChoice::choosePaint);
}

void PaintChoice::choosePaint(int32_t swatch) { world().store().setInt(keys::carPaint(vehicle), swatch); }

}  // namespace game
