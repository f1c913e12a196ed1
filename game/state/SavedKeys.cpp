/*
 * Builds the per-vehicle store keys and raises the unlocked level after a win.
 */
#include "game/state/SavedKeys.h"

#include "engine/core/Store.h"

namespace game {

std::string keys::carBought(int vehicle) { return "Car" + std::to_string(vehicle); }

std::string keys::carColour(int vehicle) { return carBought(vehicle) + " Color"; }

std::string keys::carPaint(int vehicle) { return carBought(vehicle) + " Paint"; }

void unlockNextLevel(engine::Store& store) {
    // Both default to 1: on an empty store level 1 unlocks 2, and a replay then compares 1 with 2
    // and returns.
    if (store.getInt(keys::selectedLevel, 1) != store.getInt(keys::unlockLevel, 1)) return;
    store.setInt(keys::unlockLevel, store.getInt(keys::unlockLevel, 1) + 1);
}

}  // namespace game
