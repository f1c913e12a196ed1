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

// The first result of a run wins; later ones are ignored.
bool LevelEnd::firstResult() {
    if (f_.level_complete_or_fail_event) return false;
    f_.level_complete_or_fail_event = true;
    return true;
}

// A result's dialog over a stopped game: its sound instead of the level's, the level hidden,
// the freeze a second later.
void LevelEnd::showResult(const MissionFields::ObjectRef& dialog, engine::Clip SoundManager_Script::*clip) {
    SoundManager_Script* sound = soundManager();
    if (sound) {
        sound->gp_Sound_Stop();
        sound->levelFail_Or_CompleteSound(sound->*clip);
    }
    setActive(dialog, true);
    owner_.world().setPaused(true);
    if (sound) sound->setListenerEnabled(false);
    setActive(setup_.currentRoot(), false);
    owner_.startSequence("delayedTimeScaler_CompleteFail", freezeAfterResult());
}

void LevelEnd::complete() {
    if (!firstResult()) return;
    engine::World& world = owner_.world();
    engine::Store& store = world.store();
    unlockNextLevel(store);
    world.system<engine::Device>().vibrate();
    engine::log("Inlevdialog");
    const Level* level = levelRow(store.getInt(keys::selectedLevel, 1));
    if (level && level->offersRating && store.getInt(keys::rateDialogShown, 0) != 1) {
        store.setInt(keys::rateDialogShown, 1);
        setActive(f_.rate_us_dialoug, true);
    }
    showResult(f_.level_complete, &SoundManager_Script::levelComplete);
}

void LevelEnd::fail() {
    if (!firstResult()) return;
    owner_.world().system<engine::Device>().vibrate();
    showResult(f_.level_fail, &SoundManager_Script::levelFail);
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

// Out of the level, again or to the menu: the dialog's banner goes and time runs again.
engine::World& LevelEnd::leave() {
    engine::World& world = owner_.world();
    world.system<engine::AdService>().hideBigBanner();
    click();
    world.setTimeScale(1.0f);
    return world;
}

void LevelEnd::restart() { leave().reloadScene(); }

void LevelEnd::home() { leave().loadScene(kMenuScene); }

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
