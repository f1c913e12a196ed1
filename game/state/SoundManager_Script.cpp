/*
 * Keeps one sound manager alive across scene loads and sends music, clicks and result sounds to
 * sources on its child objects. The slider handlers read their slider, apply the value and save
 * it; the two set_ methods go the other way, applying a given value and moving the slider without
 * saving. The first volume acts on the listener, the second on the music source alone. Each use of
 * a source checks it for null, so a scene may lack one.
 */
#include "game/state/SoundManager_Script.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/ui/Slider.h"
#include "game/state/SavedKeys.h"

namespace game {

using engine::AudioSource;

void SoundManager_Script::describe(engine::Describe<SoundManager_Script>& d) {
    ENGINE_FIELD(d, volumeSilder);
    ENGINE_FIELD(d, musicSilder);
    ENGINE_FIELD(d, mmSound);
    ENGINE_FIELD(d, gpSound);
    ENGINE_FIELD(d, buttonClick);
    ENGINE_FIELD(d, levelFail);
    ENGINE_FIELD(d, levelComplete);
    ENGINE_METHOD(d, changeVolume);
    ENGINE_METHOD(d, changeMusic_Vol);
    ENGINE_METHOD(d, set_AudioListinerVolume);
    ENGINE_METHOD(d, set_AudioListinerMusic);
    ENGINE_METHOD(d, gp_Sound_Stop);
    ENGINE_METHOD(d, gp_Sound_Resume);
    ENGINE_METHOD(d, buttonClickSound);
    ENGINE_METHOD(d, Stop_levelFail_Or_CompleteSound);
}

void SoundManager_Script::awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        // Takes the whole object, so the copy's listener and child sources go with it.
        world().destroy(&gameObject());
    }
    gameObject().dontDestroyOnLoad = true;
}

AudioSource* SoundManager_Script::source(size_t index) const {
    // Children are found by position, so reordering them in the scene changes which sound goes
    // where. A missing child and a child without a source both end as null.
    engine::GameObject* child = gameObject().child(index);
    AudioSource* s = child ? child->getComponent<AudioSource>() : nullptr;
    if (!s) engine::checked::logOnce(*this, "no sound source on child " + std::to_string(index));
    return s;
}

void SoundManager_Script::changeVolume() {
    if (!volumeSilder) {
        engine::checked::logOnce(*this, "no volume slider");
        return;
    }
    const float value = volumeSilder->value();
    world().system<engine::MediaSystem>().setListenerVolume(value);
    world().store().setFloat(keys::savedVolume, value);
}

void SoundManager_Script::changeMusic_Vol() {
    if (!musicSilder) {
        engine::checked::logOnce(*this, "no music slider");
        return;
    }
    const float value = musicSilder->value();
    if (AudioSource* music = musicSource()) music->volume = value;
    // Saved even when the music source is missing, so the player's choice is kept.
    world().store().setFloat(keys::savedMusicVolume, value);
}

// Showing a stored value moves the slider without counting as the player's move, so the
// saved value is not written again.
void SoundManager_Script::set_AudioListinerVolume(float temp) {
    world().system<engine::MediaSystem>().setListenerVolume(temp);
    if (volumeSilder) volumeSilder->setValueWithoutNotify(temp);
}

void SoundManager_Script::set_AudioListinerMusic(float temp) {
    if (AudioSource* music = musicSource()) music->volume = temp;
    if (musicSilder) musicSilder->setValueWithoutNotify(temp);
}

void SoundManager_Script::playMusic_Sound(const engine::Clip& temp) {
    if (AudioSource* music = musicSource()) {
        // The clip goes in first, because play starts whatever the source holds at that moment.
        music->clip = temp;
        music->play();
    }
}

void SoundManager_Script::gp_Sound_Stop() {
    if (AudioSource* music = musicSource()) music->stop();
}

void SoundManager_Script::gp_Sound_Resume() {
    if (AudioSource* music = musicSource()) music->play();
}

void SoundManager_Script::buttonClickSound() {
    if (AudioSource* click = clickSource()) {
        click->clip = buttonClick;
        click->play();
    }
}

void SoundManager_Script::levelFail_Or_CompleteSound(const engine::Clip& temp) {
    // One source serves both outcomes, so a new result replaces the last clip and a single stop
    // ends either.
    if (AudioSource* result = resultSource()) {
        result->clip = temp;
        result->play();
    }
}

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
    if (AudioSource* result = resultSource()) result->stop();
}

void SoundManager_Script::setListenerEnabled(bool enabled) {
    if (auto* listener = gameObject().getComponent<engine::AudioListener>()) listener->setEnabled(enabled);
}

}  // namespace game
