/*
 * Runs one timed sequence per "Player" contact, which switches off the volume's collider, hides
 * one item, then shows another with the footprints and plays a sound. The sound source is looked
 * up in start, before the sequence needs it.
 */
#include "game/levelscripts/MomTask1.h"

#include "engine/core/Checked.h"
#include "engine/media/Audio.h"
#include "engine/physics/BoxCollider.h"

namespace game {

using Self = MomTask1;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, Footpair);
    ENGINE_FIELD(d, Itemtohide);
    ENGINE_FIELD(d, Itemtoshow);
    ENGINE_FIELD(d, AudioSource);
    ENGINE_METHOD(d, delayedBoxOff);
}

// Replaces whatever the scene put in the field.
void Self::start() { AudioSource = gameObject().getComponent<engine::AudioSource>(); }

void Self::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    // Nothing changes at the contact itself: the collider goes off at 0.7 s, the old item at 1.0
    // s, and the swap with its sound follows at 2.2 s.
    startSequence("delayedBoxOff", delayedBoxOff());
}

// The old item is hidden again with the swap, in case something showed it meanwhile.
engine::Sequence Self::delayedBoxOff() {
    co_await wait(0.7f);
    if (auto* box = engine::checked::on<engine::BoxCollider>(*this, &gameObject(), "own object"))
        box->setEnabled(false);
    co_await wait(0.3f);
    engine::checked::setActive(*this, Itemtohide, "Itemtohide", false);
    co_await wait(1.2f);
    engine::checked::setActive(*this, Itemtohide, "Itemtohide", false);
    engine::checked::setActive(*this, Footpair, "Footpair", true);
    engine::checked::setActive(*this, Itemtoshow, "Itemtoshow", true);
    if (auto* sound = engine::checked::get(*this, AudioSource, "AudioSource")) {
        // Enabled first, so a source the scene left disabled is on when play is called.
        sound->setEnabled(true);
        sound->play();
    }
}

}  // namespace game
