/*
 * Reacts to a "Player" contact by swapping the footprints for the dialog box at once, then leaves
 * the rest to a timed sequence. That sequence switches off the box collider, later hides the item
 * as the fade object appears, and finally removes the fade.
 */
#include "game/levelscripts/MomTask.h"

#include "engine/core/Checked.h"
#include "engine/physics/BoxCollider.h"

namespace game {

using Self = MomTask;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, Footpair);
    ENGINE_FIELD(d, Dialoguebox);
    ENGINE_FIELD(d, fadein);
    ENGINE_FIELD(d, ItemTopick);
    ENGINE_METHOD(d, delayedBoxOff);
}

// A second contact before the collider goes off runs the steps a second time.
void Self::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    engine::checked::setActive(*this, Dialoguebox, "Dialoguebox", true);
    engine::checked::setActive(*this, Footpair, "Footpair", false);
    startSequence("delayedBoxOff", delayedBoxOff());
}

// Counted from the contact: collider off at 0.7 s, item hidden and fade shown at 2.2 s, fade
// hidden at 3.2 s.
engine::Sequence Self::delayedBoxOff() {
    co_await wait(0.7f);
    if (auto* box = engine::checked::on<engine::BoxCollider>(*this, &gameObject(), "own object"))
        box->setEnabled(false);
    co_await wait(1.5f);
    engine::checked::setActive(*this, ItemTopick, "ItemTopick", false);
    engine::checked::setActive(*this, Dialoguebox, "Dialoguebox", true);
    engine::checked::setActive(*this, fadein, "fadein", true);
    co_await wait(1.0f);
    engine::checked::setActive(*this, fadein, "fadein", false);
}

}  // namespace game
