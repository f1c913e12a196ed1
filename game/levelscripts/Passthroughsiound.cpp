/*
 * Starts the sound source on its own object when a "Player" collider enters and stops it when one
 * leaves; other tags are ignored.
 */
#include "game/levelscripts/Passthroughsiound.h"

#include "engine/core/Checked.h"
#include "engine/media/Audio.h"
#include "engine/physics/Collider.h"

namespace game {

void Passthroughsiound::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag == "Player") play(true);
}

void Passthroughsiound::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag == "Player") play(false);
}

void Passthroughsiound::play(bool on) {
    // Looked up on each call, so no reference is kept between contacts.
    auto* sound = engine::checked::on<engine::AudioSource>(*this, &gameObject(), "own object");
    if (!sound) return;
    if (on) sound->play();
    else sound->stop();
}

}  // namespace game
