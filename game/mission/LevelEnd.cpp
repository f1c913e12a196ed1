#include "game/mission/LevelEnd.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Device.h"
#include "engine/services/AdService.h"
#include "game/mission/ControlModes.h"
#include "game/mission/LevelSetup.h"
#include "game/mission/Levels.h"
#include "game/state/SavedKeys.h"
#include "game/state/Scenes.h"
#include "game/state/SoundManager_Script.h"

namespace game {

using engine::checked::setActive;

namespace {

// The game time scale while a pause or result dialog is up: never 0, so nothing divides by
// it, yet every wait practically stops.
constexpr float kFrozenTimeScale = 0.0000001f;

SoundManager_Script* soundManager() { return SoundManager_Script::_instance.get(); }

}  // namespace

void LevelEnd::click() {
    if (SoundManager_Script* sound = soundManager()) sound->buttonClickSound();
}

bool LevelEnd::walkerActive() const { return f_.thirdPersonPlayer && f_.thirdPersonPlayer->activeInHierarchy(); }

void LevelEnd::complete() {
    if (f_.level_complete_or_fail_event) return;
    f_.level_complete_or_fail_event = true;
    engine::World& world = owner_.world();
    engine::Store& store = world.store();
    unlockNextLevel(store);
    world.system<engine::Device>().vibrate();
    engine::log("Inlevdialog");
    if (SoundManager_Script* sound = soundManager()) {
        sound->gp_Sound_Stop();
        sound->levelFail_Or_CompleteSound(sound->levelComplete);
    }
    const Level* level = levelRow(store.getInt(keys::selectedLevel, 1));
    if (level && level->offersRating && store.getInt(keys::rateDialogShown, 0) != 1) {
        store.setInt(keys::rateDialogShown, 1);
        setActive(f_.rate_us_dialoug, true);
    }
    setActive(f_.level_complete, true);
    world.setPaused(true);
    if (SoundManager_Script* sound = soundManager()) sound->setListenerEnabled(false);
    setActive(setup_.currentRoot(), false);
    owner_.startSequence("delayedTimeScaler_CompleteFail", freezeAfterResult());
}

void LevelEnd::fail() {
    if (f_.level_complete_or_fail_event) return;
    f_.level_complete_or_fail_event = true;
    if (SoundManager_Script* sound = soundManager()) {
        sound->gp_Sound_Stop();
        sound->levelFail_Or_CompleteSound(sound->levelFail);
    }
    engine::World& world = owner_.world();
    world.system<engine::Device>().vibrate();
    setActive(f_.level_fail, true);
    world.setPaused(true);
    setActive(setup_.currentRoot(), false);
    if (SoundManager_Script* sound = soundManager()) sound->setListenerEnabled(false);
    owner_.startSequence("delayedTimeScaler_CompleteFail", freezeAfterResult());
}

engine::Sequence LevelEnd::freezeAfterResult() {
    co_await engine::WaitSeconds{1.0f};
    owner_.world().setTimeScale(kFrozenTimeScale);
    showAds();
}

void LevelEnd::showAds() {
    if (f_.displayAdsOnce) return;
    f_.displayAdsOnce = true;
    engine::World& world = owner_.world();
    world.store().setInt(keys::menuAdvertOwed, 1);
    engine::log("Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial");
    auto& ads = world.system<engine::AdService>();
    ads.showInterstitial(2);
    ads.showBigBanner();
}

void LevelEnd::pause() {
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->gp_Sound_Stop();
    }
    if (!walkerActive()) controls_.hideButtons();
    owner_.startSequence("delayedTimeScaler_Pause", freezeForPause());
    setActive(f_.pause_dailoug, true);
    owner_.world().setPaused(true);
}

engine::Sequence LevelEnd::freezeForPause() {
    co_await engine::WaitSeconds{0.5f};
    engine::log("Interstitial Call Sent Now Show Ad = Pause Interstitial");
    engine::World& world = owner_.world();
    auto& ads = world.system<engine::AdService>();
    ads.showInterstitial(3);
    ads.showBigBanner();
    world.setTimeScale(kFrozenTimeScale);
}

void LevelEnd::resume() {
    engine::World& world = owner_.world();
    world.system<engine::AdService>().hideBigBanner();
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->gp_Sound_Resume();
    }
    if (!walkerActive()) controls_.showButtons();
    // A freeze still pending would stop the game with no dialog left to resume it.
    owner_.stopSequence("delayedTimeScaler_Pause");
    world.setTimeScale(1.0f);
    setActive(f_.pause_dailoug, false);
    // Over a result dialog the game still waits for the player.
    world.setPaused(f_.level_complete_or_fail_event);
}

void LevelEnd::restart() {
    engine::World& world = owner_.world();
    world.system<engine::AdService>().hideBigBanner();
    click();
    world.setTimeScale(1.0f);
    world.reloadScene();
}

void LevelEnd::home() {
    engine::World& world = owner_.world();
    world.system<engine::AdService>().hideBigBanner();
    click();
    world.setTimeScale(1.0f);
    world.loadScene(kMenuScene);
}

void LevelEnd::next() {
    engine::World& world = owner_.world();
    world.system<engine::AdService>().hideBigBanner();
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->Stop_levelFail_Or_CompleteSound();
    }
    engine::Store& store = world.store();
    store.setString(keys::comingFromGameplay, "Yes");
    store.setInt(keys::menuAdvertOwed, 0);
    world.loadScene(kMenuScene);
}

void LevelEnd::rateUs() {
    click();
    engine::World& world = owner_.world();
    world.system<engine::Device>().openURL(world.system<engine::AdService>().rateUsUrl);
}

void LevelEnd::notNowRate() {
    click();
    setActive(f_.rate_us_dialoug, false);
    setActive(f_.level_complete, true);
}

}  // namespace game
