/*
 * Turns the person holding the hose toward the fire's current position in each update, but only
 * while sprayingWater is set and both references are filled.
 */
#include "game/levelscripts/HoseAim.h"

#include "engine/core/Checked.h"

namespace game {

void HoseAim::describe(engine::Describe<HoseAim>& d) {
    ENGINE_FIELD(d, hoseInHand_Person);
    ENGINE_FIELD(d, fire);
    ENGINE_FIELD(d, sprayingWater);
}

void HoseAim::update() {
    if (!sprayingWater) return;
    if (!fire || !hoseInHand_Person) {
        // Every frame: one line is enough.
        engine::checked::logOnce(*this, "no fire to turn the hose to");
        return;
    }
    hoseInHand_Person->lookAt(fire->position());
}

}  // namespace game
