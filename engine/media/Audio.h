#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source. Sound runs in real time, so a frozen game (time scale near 0) still
// finishes its result jingle. A source that stops being active and enabled stops playing.
class AudioSource : public Component {
public:
    ENGINE_TYPE(AudioSource)
    Clip clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source becomes active and enabled
    bool mute = false;

    // From the start of the clip; nothing happens without a clip or while inactive.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds into the clip

    // Called by the media system with the real frame time.
    void advance(float seconds, float clipLength);

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<AudioSource>& d);

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

// Where the player hears from; while none is active and enabled, nothing is heard.
// The listener's master volume is MediaSystem::listenerVolume().
class AudioListener : public Component {
public:
    ENGINE_TYPE(AudioListener)
    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<AudioListener>&) {}
};

}  // namespace engine
