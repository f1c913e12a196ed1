/*
 * Tracks which sounds are playing and how far into their clips they are; nothing here produces
 * sound. Sources and listeners register with MediaSystem while enabled, and it passes each source
 * the elapsed time and the clip's length through advance(), which wraps or stops at the end.
 */
#include "engine/media/Audio.h"

#include <cmath>

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        checked::logOnceWithPath(*this, "cannot play while inactive or disabled");
        return;
    }
    time_ = 0.0f;
    playing_ = !clip.empty();
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::advance(float seconds, float clipLength) {
    if (!playing_) return;
    time_ += seconds;
    if (time_ < clipLength) return;
    // Wrapping keeps the overshoot: 3.1 seconds into a looping 3-second clip becomes 0.1. A clip
    // length of 0 stops even a looping source.
    if (loop && clipLength > 0.0f) {
        time_ = std::fmod(time_, clipLength);
    } else {
        stop();
    }
}

void AudioSource::onEnable() {
    world().system<MediaSystem>().add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    world().system<MediaSystem>().remove(*this);
}

void AudioSource::describe(Describe<AudioSource>& d) {
    ENGINE_FIELD(d, clip);
    ENGINE_FIELD(d, volume);
    ENGINE_FIELD(d, loop);
    ENGINE_FIELD(d, playOnAwake);
    ENGINE_FIELD(d, mute);
    d.method("Play", &AudioSource::play);
    d.method("Stop", &AudioSource::stop);
}

void AudioListener::onEnable() { world().system<MediaSystem>().add(*this); }
void AudioListener::onDisable() { world().system<MediaSystem>().remove(*this); }

}  // namespace engine
