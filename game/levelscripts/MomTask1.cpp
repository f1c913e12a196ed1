/*
 * Swaps one item for another on a timed sequence started by an object tagged "Player", then plays
 * the sound found on its own object.
 */
#include "game/levelscripts/MomTask1.h"

#include "engine/media/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "game/minigames/Checked.h"

namespace game {

using Self = MomTask1;

void Self::describe(engine::Describe<Self>& d) {
    d.field("Footpair", &Self::Footpair);
    d.field("Itemtohide", &Self::Itemtohide);
    d.field("Itemtoshow", &Self::Itemtoshow);
    d.field("AudioSource", &Self::AudioSource);
    d.method("delayedBoxOff", &Self::delayedBoxOff);
}

// This replaces whatever the scene put in the field, even with nothing when the object has no
// audio source.
void Self::start() { AudioSource = gameObject().getComponent<engine::AudioSource>(); }

void Self::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    startSequence("delayedBoxOff", delayedBoxOff());
}

// The old item is hidden again with the swap, in case something showed it meanwhile.
engine::Sequence Self::delayedBoxOff() {
    // Counted from the contact, the collider goes off at 0.7 s, the old item at 1.0 s, and the
    // swap with its sound comes at 2.2 s. Contacts before 0.7 s each start another run.
    co_await wait(0.7f);
    if (auto* box = checked::on<engine::BoxCollider>(*this, &gameObject(), "own object")) box->setEnabled(false);
    co_await wait(0.3f);
    checked::setActive(*this, Itemtohide, "Itemtohide", false);
    co_await wait(1.2f);
    checked::setActive(*this, Itemtohide, "Itemtohide", false);
    checked::setActive(*this, Footpair, "Footpair", true);
    checked::setActive(*this, Itemtoshow, "Itemtoshow", true);
    if (auto* sound = checked::get(*this, AudioSource, "AudioSource")) {
        sound->setEnabled(true);
        sound->play();
    }
}

}  // namespace game
