#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

// Plays the music and the interface sounds in every scene and keeps the two volume settings.
// The first one created stays for the whole run (it survives scene loads); copies that come
// with a scene loaded again destroy themselves, so the music never breaks.
//
// Its object carries the audio listener and three children with a sound source each:
// child 0 the music, child 2 the click, child 3 the result sound (child 1 is not used).
class SoundManager_Script : public engine::Behaviour {
public:
    ENGINE_TYPE(SoundManager_Script)
    static void describe(engine::Describe<SoundManager_Script>& d);

    // The one sound manager; empty until the first is created.
    static inline engine::Ref<SoundManager_Script> _instance;

    engine::Ref<engine::Slider> volumeSilder;
    engine::Ref<engine::Slider> musicSilder;
    engine::Clip mmSound;
    engine::Clip gpSound;
    engine::Clip buttonClick;
    engine::Clip levelFail;
    engine::Clip levelComplete;

    void awake() override;

    void changeVolume();
    void changeMusic_Vol();
    void set_AudioListinerVolume(float temp);
    void set_AudioListinerMusic(float temp);
    void playMusic_Sound(const engine::Clip& temp);
    void gp_Sound_Stop();
    void gp_Sound_Resume();
    void buttonClickSound();
    void levelFail_Or_CompleteSound(const engine::Clip& temp);
    void Stop_levelFail_Or_CompleteSound();

    // The listener on the manager's object: the gameplay start switches it on, the result
    // dialogs off.
    void setListenerEnabled(bool enabled);

    engine::AudioSource* musicSource() const { return source(0); }
    engine::AudioSource* clickSource() const { return source(2); }
    engine::AudioSource* resultSource() const { return source(3); }

private:
    // The sound source on child `index`; null (logged once) when the scene lacks it.
    engine::AudioSource* source(size_t index) const;
};

}  // namespace game
