/*
 * Runs one gameplay level from scene load to result. awake() reads the chosen level from the
 * store, hands it to setup_ and starts the loading screen, which gives way to the briefing after 2
 * s. Closing the briefing reports to tasks_, and the level ends through end_, by a method call or
 * a test flag seen in update(). Many methods just pass to a part such as controls_, dialogs_ or
 * end_; the timed sequences that switch several scene objects are written out here. The parts and
 * this class share the registered fields as their common state.
 */
#include "game/mission/Gameplay_Script_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/mission/Levels.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using Self = Gameplay_Script_Handler;

namespace {

// Missing scene content must not crash the level: switching an empty reference does nothing.
using engine::checked::setActive;

// An empty entry does not keep the rest of the list from being switched.
void setAll(const Self::ObjectList& objects, bool active) {
    for (const auto& o : objects) setActive(o, active);
}

// The result may be null: awake(), click() and playMusic() each test it, so a level also runs
// without a sound manager.
SoundManager_Script* soundManager() { return SoundManager_Script::_instance.get(); }

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, objective_dailoug);
    ENGINE_FIELD(d, secObjective_dailoug);
    ENGINE_FIELD(d, objectiveText);
    ENGINE_FIELD(d, secObjective);
    ENGINE_FIELD(d, gp_1);
    ENGINE_FIELD(d, gp_2);
    ENGINE_FIELD(d, gp_3);
    ENGINE_FIELD(d, loadingScreenObject);
    ENGINE_FIELD(d, pause_dailoug);
    ENGINE_FIELD(d, level_fail);
    ENGINE_FIELD(d, level_complete);
    ENGINE_FIELD(d, totalLevels);
    ENGINE_FIELD(d, totalLevels_Parent);
    ENGINE_FIELD(d, CityMap);
    ENGINE_FIELD(d, EyeScanner);
    ENGINE_FIELD(d, level_complete_or_fail_event);
    ENGINE_FIELD(d, displayAdsOnce);
    ENGINE_FIELD(d, level_complete_test);
    ENGINE_FIELD(d, level_fail_test);
    ENGINE_FIELD(d, rate_us_dialoug);
    ENGINE_FIELD(d, selectedLevel_Prefs);
    ENGINE_FIELD(d, levelTasks);
    ENGINE_FIELD(d, fadeToBlack);
    ENGINE_FIELD(d, vehicleControls);
    ENGINE_FIELD(d, thirdPersonControl);
    ENGINE_FIELD(d, thirdPersonPlayerCam);
    ENGINE_FIELD(d, vehicleCam);
    ENGINE_FIELD(d, thirdPersonPlayer);
    ENGINE_FIELD(d, thirdPersonPlayer2);
    ENGINE_FIELD(d, thirdPersonPlayer2Cam);
    ENGINE_FIELD(d, playerCar);
    ENGINE_FIELD(d, policeShootingCar);
    ENGINE_FIELD(d, playerFireTruck);
    ENGINE_FIELD(d, playerCarEnter);
    ENGINE_FIELD(d, policeCarEnter);
    ENGINE_FIELD(d, playerTruckEnter);
    ENGINE_FIELD(d, fireFighterClothes);
    ENGINE_FIELD(d, civilClothes);
    ENGINE_FIELD(d, timerBg);
    ENGINE_FIELD(d, sprayWater);
    ENGINE_FIELD(d, ActionButton);
    ENGINE_FIELD(d, civilClothes_tex);
    ENGINE_FIELD(d, firefighterClothes_tex);
    ENGINE_FIELD(d, joystick);
    ENGINE_FIELD(d, pantsMaterial);
    ENGINE_FIELD(d, imageParent);
    ENGINE_FIELD(d, imageFiller);
    ENGINE_FIELD(d, fireSlider);
    ENGINE_FIELD(d, Cutscene_level_1);
    ENGINE_FIELD(d, levelEndingCutScenes);
    ENGINE_FIELD(d, PlayerMovementAnalog);
    ENGINE_FIELD(d, mSirenOff);
    ENGINE_FIELD(d, mSirenOn);
    ENGINE_FIELD(d, Protocol_Detection_Script);
    ENGINE_FIELD(d, Tempcamera);
    ENGINE_FIELD(d, mBreakfast);
    ENGINE_FIELD(d, mCrouchBtn);
    ENGINE_FIELD(d, mBreakFastOnStove);
    ENGINE_FIELD(d, mThief);
    ENGINE_FIELD(d, mQuizCanvas);
    ENGINE_FIELD(d, CollectingToys);
    ENGINE_FIELD(d, SirenLights);
    ENGINE_FIELD(d, miniMap);
    ENGINE_FIELD(d, cutscenePosition);
    ENGINE_FIELD(d, Traffic);
    ENGINE_FIELD(d, RadioSounds);
    ENGINE_FIELD(d, BackgroundSounds);
    ENGINE_FIELD(d, option);

    ENGINE_METHOD(d, loadNextLevel);
    ENGINE_METHOD(d, loadScreenDisplay);
    ENGINE_METHOD(d, stopMovement);

    ENGINE_METHOD(d, loadCarControls);
    ENGINE_METHOD(d, loadThirdPersonControls);
    ENGINE_METHOD(d, ActiveThirdPerson);
    ENGINE_METHOD(d, hideAllControls);
    ENGINE_METHOD(d, showAllControls);
    ENGINE_METHOD(d, hide_all_game_play_buttons);
    ENGINE_METHOD(d, show_all_game_play_buttons);
    ENGINE_METHOD(d, disable_game_play_buttons_on_start);

    ENGINE_METHOD(d, initializeObjective_Text);
    ENGINE_METHOD(d, objective_text);
    ENGINE_METHOD(d, objective_textSec);
    ENGINE_METHOD(d, openSecondaryObjective);
    ENGINE_METHOD(d, SecObjecPopup);
    ENGINE_METHOD(d, delayedPopUp);
    ENGINE_METHOD(d, Ok_dailoug_pressed);
    ENGINE_METHOD(d, Ok_dailoug_pressedSec);

    ENGINE_METHOD(d, taskHandler);
    ENGINE_METHOD(d, callTaskHandler);
    ENGINE_METHOD(d, enableLevelCompleteTrigger);
    ENGINE_METHOD(d, BreakfastHandler);
    ENGINE_METHOD(d, Quiz_CoRoutine);
    ENGINE_METHOD(d, EyeScannerCoroutine);
    ENGINE_METHOD(d, PlaySirenSound);
    ENGINE_METHOD(d, ChangeCivilianModel);
    ENGINE_METHOD(d, civilClothesHandler);
    ENGINE_METHOD(d, fireFighterClothesHandler);

    ENGINE_METHOD(d, level_complete_dailoug);
    ENGINE_METHOD(d, level_complete_dailoug_delay);
    ENGINE_METHOD(d, level_comp_call);
    ENGINE_METHOD(d, level_fail_dailoug);
    ENGINE_METHOD(d, delayedTimeScaler_CompleteFail);
    ENGINE_METHOD(d, showAds);
    ENGINE_METHOD(d, pause_game_play);
    ENGINE_METHOD(d, delayedTimeScaler_Pause);
    ENGINE_METHOD(d, resume_game_play);
    ENGINE_METHOD(d, restart_game_play);
    ENGINE_METHOD(d, home);
    ENGINE_METHOD(d, next_button_pressed);
    ENGINE_METHOD(d, rateUSButton);
    ENGINE_METHOD(d, not_now_rate);

    ENGINE_METHOD(d, initFadeToBlack);
    // These cutscenes are members of cutscenes_, so they are registered through that part and not
    // as methods of the controller.
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_2);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_3);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_4);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_5);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_7);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_8);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_9);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_10);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene9_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene10_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene10_2);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_GangsterCarStart);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene_GangsterCarBroken);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene8_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene8_2);
    ENGINE_PART_METHOD(d, cutscenes_, cutScene_level7);
    ENGINE_PART_METHOD(d, cutscenes_, cutScene_level8);
    ENGINE_PART_METHOD(d, cutscenes_, CutSceneLevel9);
    ENGINE_PART_METHOD(d, cutscenes_, CutSceneLevel9_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene11_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene11_2);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene12_1);
    ENGINE_PART_METHOD(d, cutscenes_, cutscene12_2);
}

// ---- Level start and set-up ---------------------------------------------------------------

void Self::awake() {
    // Assigned first, so gsh already points at this controller while setup_ collects the roots and
    // loads the level.
    gsh = this;
    setup_.collectRoots();
    if (SoundManager_Script* sound = soundManager()) {
        sound->playMusic_Sound(sound->gpSound);
        sound->setListenerEnabled(true);
    }
    engine::Store& store = world().store();
    // A store with no saved choice gives level 1.
    selectedLevel_Prefs = store.getInt(keys::selectedLevel, 1);
    engine::log("Hide Banner and Log Screen Event Call Sent");
    // Time runs at normal speed from here, whatever scale a pause or a result dialog had set
    // before.
    world().setTimeScale(1.0f);
    // Written at the start and not at the end, so the flag is set even when the level is left
    // halfway.
    store.setInt(keys::menuAdvertOwed, 1);
    // A level without a row in the table leaves the map as the scene set it.
    if (const Level* level = levelRow(selectedLevel_Prefs); level && level->hidesCityMap) setActive(CityMap, false);
    // Entry 0 of the level roots is not a level.
    if (selectedLevel_Prefs >= 1 && selectedLevel_Prefs < int32_t(totalLevels.size()))
        loadNextLevel(selectedLevel_Prefs);
    else engine::checked::log(*this, "no level root for level " + std::to_string(selectedLevel_Prefs));
    // Started after either branch, so a level without a root still gets the loading screen and
    // then the briefing.
    startSequence("loadScreenDisplay", loadScreenDisplay());
}

// awake() calls this only for 1 up to totalLevels.size() - 1: with 13 entries, levels 1 to 12
// load, while 0 and 13 are logged instead. The number is not tested here, so any other caller's
// value reaches setup_ as it is.
void Self::loadNextLevel(int32_t levelNumber) { setup_.load(levelNumber); }

// The 2 s are a fixed time, not tied to any loading progress. The screen is hidden before the
// briefing opens, so it cannot cover the dialog.
Sequence Self::loadScreenDisplay() {
    setActive(loadingScreenObject, true);
    co_await wait(2.0f);
    setActive(loadingScreenObject, false);
    initializeObjective_Text();
}

void Self::update() {
    if (world().input().backDown()) pause_game_play();
    // The two test flags are registered fields that force a result when set. Each is cleared
    // before its dialog call, so setting it once ends the level once and not again on every frame.
    if (level_complete_test) {
        level_complete_test = false;
        level_complete_dailoug();
    }
    if (level_fail_test) {
        level_fail_test = false;
        level_fail_dailoug();
    }
}

// This goes through PlayerMovementAnalog, while controls_ and Ok_dailoug_pressedSec() go through
// joystick; whether both fields hold the same stick is up to the scene.
void Self::stopMovement(bool check) {
    if (PlayerMovementAnalog) PlayerMovementAnalog->stopMovement = check;
}

// ---- Control modes and HUD ----------------------------------------------------------------

void Self::loadCarControls() { controls_.driving(); }

void Self::loadThirdPersonControls() { controls_.walking(); }

// The walker, its controls and its camera come on in one step after waitTime seconds.
// loadThirdPersonControls() also switches the vehicle controls off, but the car and vehicleCam are
// left as they are.
Sequence Self::ActiveThirdPerson(float waitTime) {
    co_await wait(waitTime);
    // On and off in one frame: the walker and its camera appear without a visible fade.
    setActive(fadeToBlack, true);
    setActive(thirdPersonPlayer, true);
    loadThirdPersonControls();
    setActive(thirdPersonPlayerCam, true);
    setActive(fadeToBlack, false);
}

void Self::hideAllControls() { controls_.freeze(); }

void Self::showAllControls() { controls_.unfreeze(); }

void Self::hide_all_game_play_buttons() { controls_.hideButtons(); }

// Shows all three groups, so it also brings back gp_3 after hideAllControls(); the stick is not
// touched.
void Self::show_all_game_play_buttons() { controls_.showButtons(); }

// Hides nothing itself: the groups must already be hidden for the delay to be seen.
Sequence Self::disable_game_play_buttons_on_start(float disable_time) {
    co_await wait(disable_time);
    show_all_game_play_buttons();
}

// ---- Objectives and briefing dialogs ------------------------------------------------------

void Self::initializeObjective_Text() { dialogs_.openBriefing(); }

void Self::objective_text(const std::string& temp) { dialogs_.briefingText(temp); }

void Self::objective_textSec(int32_t temp) { dialogs_.secondaryText(temp); }

void Self::openSecondaryObjective(int32_t temp) { dialogs_.openSecondary(temp); }

void Self::SecObjecPopup() { startSequence("delayedPopUp", delayedPopUp()); }

// There is no co_await here, so this is a plain function that hands on the sequence made by
// dialogs_; SecObjecPopup() starts it on the controller.
Sequence Self::delayedPopUp() { return dialogs_.popUpLater(); }

void Self::click() {
    if (SoundManager_Script* sound = soundManager()) sound->buttonClickSound();
}

void Self::Ok_dailoug_pressed() {
    click();
    setActive(objective_dailoug, false);
    setActive(Tempcamera, false);
    // The dialog and Tempcamera are off before tasks_ is told, so nothing a task step switches on
    // is undone by the lines above.
    tasks_.briefingDone();
    // The HUD groups come on 2 s after the press whatever their state, which overrides a step that
    // hid them in the meantime.
    startSequence("disable_game_play_buttons_on_start", disable_game_play_buttons_on_start(2.0f));
}

void Self::Ok_dailoug_pressedSec() {
    click();
    setActive(secObjective_dailoug, false);
    // The stick's parent is switched on as well, because a freed stick under a hidden parent would
    // still be out of reach. This happens before followUpDone(), so a task step that stops the
    // player again has the last word.
    if (joystick) {
        joystick->stopMovement = false;
        setActive(joystick->gameObject().parent(), true);
    }
    tasks_.followUpDone();
}

// ---- Task progression ---------------------------------------------------------------------

void Self::taskHandler(int32_t levelNum) { tasks_.step(levelNum); }

// Steps the level held in selectedLevel_Prefs, so the caller need not know which one is running.
void Self::callTaskHandler() { taskHandler(selectedLevel_Prefs); }

// An empty list yields no clip, and the music already playing is left to run.
void Self::playBackgroundMusic() {
    if (const engine::Clip* clip = engine::checked::at(*this, BackgroundSounds, 0, "BackgroundSounds"))
        playMusic(*clip);
}

// A missing manager is logged here, whereas click() passes over it in silence.
void Self::playMusic(const engine::Clip& clip) {
    SoundManager_Script* sound = soundManager();
    if (!sound) {
        engine::checked::log(*this, "no sound manager for the music");
        return;
    }
    sound->playMusic_Sound(clip);
}

void Self::enableLevelCompleteTrigger() { tasks_.enableCompleteTrigger(); }

// One handler serves two presses, told apart by whether mBreakfast is showing. While it is hidden,
// a press shows it, removes mBreakFastOnStove and the crouch button, and opens secondary objective
// 7. The next press hides it again and opens objective 1. An empty mBreakfast counts as hidden, so
// each press then takes the first path.
void Self::BreakfastHandler() {
    engine::log("I am Clicked");
    if (mBreakfast && mBreakfast->activeSelf()) {
        mBreakfast->setActive(false);
        openSecondaryObjective(1);
        return;
    }
    setActive(mBreakfast, true);
    setActive(mBreakFastOnStove, false);
    openSecondaryObjective(7);
    setActive(mCrouchBtn, false);
}

// The fade has 1 s before the clearing starts. Objective 10 opens in the same step as the
// clearing; nothing here waits for the clearing to end.
Sequence Self::Quiz_CoRoutine() {
    startFade();
    co_await wait(1.0f);
    fades_.startClearing();
    openSecondaryObjective(10);
}

Sequence Self::EyeScannerCoroutine() {
    co_await wait(1.0f);
    setActive(EyeScanner, true);
}

// 1 switches the siren on, 0 switches it off, and other values change nothing. The sound follows
// the enabled state of the AudioSource on the controller's own object. mSirenOn is the opposite of
// the state: a value of 1 hides it and shows mSirenOff, so one of the two is visible at a time and
// stands for the change that can be made next.
void Self::PlaySirenSound(int32_t value) {
    if (value != 0 && value != 1) return;
    const bool on = value == 1;
    if (!on) setAll(SirenLights, false);
    if (auto* siren = gameObject().getComponent<engine::AudioSource>()) siren->setEnabled(on);
    setActive(mSirenOn, !on);
    setActive(mSirenOff, on);
    if (on) setAll(SirenLights, true);
}

// The pose is read after the 2 s, so thirdPersonPlayer appears where thirdPersonPlayer2 stands by
// then, not where it stood at the call. If either is missing the copy is skipped, but the one that
// exists is still switched.
Sequence Self::ChangeCivilianModel() {
    co_await wait(2.0f);
    if (thirdPersonPlayer && thirdPersonPlayer2) {
        thirdPersonPlayer->setPosition(thirdPersonPlayer2->position());
        thirdPersonPlayer->setRotation(thirdPersonPlayer2->rotation());
    }
    setActive(thirdPersonPlayer2, false);
    setActive(thirdPersonPlayer, true);
}

void Self::civilClothesHandler() { wearOutfit(true); }

void Self::fireFighterClothesHandler() { wearOutfit(false); }

// One flag drives both clothes objects and the texture, so they cannot disagree: true shows
// civilClothes, hides fireFighterClothes and sets civilClothes_tex. The texture is set on the
// material itself, so whatever is drawn with pantsMaterial changes with it.
void Self::wearOutfit(bool civil) {
    setActive(civilClothes, civil);
    setActive(fireFighterClothes, !civil);
    if (pantsMaterial) pantsMaterial->mainTexture = civil ? civilClothes_tex : firefighterClothes_tex;
}

// ---- Level end, pause and results ---------------------------------------------------------

void Self::level_complete_dailoug() { end_.complete(); }

void Self::level_complete_dailoug_delay() { startSequence("level_comp_call", level_comp_call()); }

// The 3 s pass in normal play: controls and time scale are left alone until the dialog call.
Sequence Self::level_comp_call() {
    co_await wait(3.0f);
    level_complete_dailoug();
}

void Self::level_fail_dailoug() { end_.fail(); }

// Like delayedTimeScaler_Pause(), this only hands on a sequence made by end_, which holds the
// waiting and the time scale change.
Sequence Self::delayedTimeScaler_CompleteFail() { return end_.freezeAfterResult(); }

void Self::showAds() { end_.showAds(); }

// update() comes here on each back press whatever dialog is up, so a test for a paused or finished
// game belongs in end_.
void Self::pause_game_play() { end_.pause(); }

Sequence Self::delayedTimeScaler_Pause() { return end_.freezeForPause(); }

void Self::resume_game_play() { end_.resume(); }

// The time scale is not reset in this or the other ways out of the level; awake() sets it to 1
// whenever a controller starts.
void Self::restart_game_play() { end_.restart(); }

void Self::home() { end_.home(); }

void Self::next_button_pressed() { end_.next(); }

void Self::rateUSButton() { end_.rateUs(); }

void Self::not_now_rate() { end_.notNowRate(); }

}  // namespace game
