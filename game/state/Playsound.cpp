/*
 * Looks up the object's sound source at each call and stays silent without one.
 */
#include "game/state/Playsound.h"

#include "engine/media/Audio.h"

namespace game {

void Playsound::describe(engine::Describe<Playsound>& d) { ENGINE_METHOD(d, Clicky); }

void Playsound::Clicky() {
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->play();
}

}  // namespace game
