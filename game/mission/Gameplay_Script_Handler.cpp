#include "game/mission/Gameplay_Script_Handler.h"

#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/mission/Levels.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/mission/TimeScript.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using Self = Gameplay_Script_Handler;

namespace {

// The children of a level root that the controller uses (content/LEVELS.md); the last one is
// the level-complete trigger.
constexpr size_t kVehicleMark = 0;
constexpr size_t kWalkerMark = 1;

// Missing scene content must not crash the level: switching an empty reference does nothing.
using engine::checked::setActive;

void setAll(const Self::ObjectList& objects, bool active) {
    for (const auto& o : objects) setActive(o, active);
}

SoundManager_Script* soundManager() { return SoundManager_Script::_instance.get(); }

void playSourceOn(GameObject* object) {
    if (auto* source = object ? object->getComponent<engine::AudioSource>() : nullptr) source->play();
}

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
    ENGINE_METHOD(d, cutscene_1);
    ENGINE_METHOD(d, cutscene_2);
    ENGINE_METHOD(d, cutscene_3);
    ENGINE_METHOD(d, cutscene_4);
    ENGINE_METHOD(d, cutscene_5);
    ENGINE_METHOD(d, cutscene_7);
    ENGINE_METHOD(d, cutscene_8);
    ENGINE_METHOD(d, cutscene_9);
    ENGINE_METHOD(d, cutscene_10);
    ENGINE_METHOD(d, cutscene9_1);
    ENGINE_METHOD(d, cutscene10_1);
    ENGINE_METHOD(d, cutscene10_2);
    ENGINE_METHOD(d, cutscene_GangsterCarStart);
    ENGINE_METHOD(d, cutscene_GangsterCarBroken);
    ENGINE_METHOD(d, cutscene8_1);
    ENGINE_METHOD(d, cutscene8_2);
    ENGINE_METHOD(d, cutScene_level7);
    ENGINE_METHOD(d, cutScene_level8);
    ENGINE_METHOD(d, CutSceneLevel9);
    ENGINE_METHOD(d, CutSceneLevel9_1);
    ENGINE_METHOD(d, cutscene11_1);
    ENGINE_METHOD(d, cutscene11_2);
    ENGINE_METHOD(d, cutscene12_1);
    ENGINE_METHOD(d, cutscene12_2);
}

// ---- Level start and set-up ---------------------------------------------------------------

void Self::awake() {
    gsh = this;
    totalLevels.clear();
    if (totalLevels_Parent)
        for (size_t i = 0; i < totalLevels_Parent->childCount(); ++i)
            totalLevels.emplace_back(totalLevels_Parent->child(i));
    if (SoundManager_Script* sound = soundManager()) {
        sound->playMusic_Sound(sound->gpSound);
        sound->setListenerEnabled(true);
    }
    engine::Store& store = world().store();
    selectedLevel_Prefs = store.getInt(keys::selectedLevel, 1);
    engine::log("Hide Banner and Log Screen Event Call Sent");
    world().setTimeScale(1.0f);
    store.setInt(keys::menuAdvertOwed, 1);
    if (const Level* level = levelRow(selectedLevel_Prefs); level && level->hidesCityMap) setActive(CityMap, false);
    // Entry 0 of the level roots is not a level.
    if (selectedLevel_Prefs >= 1 && selectedLevel_Prefs < int32_t(totalLevels.size()))
        loadNextLevel(selectedLevel_Prefs);
    else engine::checked::log(*this, "no level root for level " + std::to_string(selectedLevel_Prefs));
    startSequence("loadScreenDisplay", loadScreenDisplay());
}

void Self::loadNextLevel(int32_t levelNumber) {
    const ObjectRef* root = engine::checked::at(*this, totalLevels, levelNumber, "totalLevels");
    if (!root) return;
    setActive(*root, true);
    engine::log("loadNexrLevel");
    placeLevel(levelNumber);
}

void Self::placeLevel(int32_t levelNumber) {
    const Level* level = levelRow(levelNumber);
    if (!level) return;
    switch (level->pose) {
        case LevelStartPose::InCar: seatPlayerInCar(levelNumber); return;
        case LevelStartPose::AsPlaced: return;
        case LevelStartPose::Walker: break;
    }
    if (level->hideMiniMap) setActive(miniMap, false);
    if (level->vehicle) placeAtLevelChild((this->*(level->vehicle)).get(), kVehicleMark, levelNumber);
    if (level->logLevel) engine::log("loadNexrLevelleveno+" + std::to_string(levelNumber));
    placeAtLevelChild(thirdPersonPlayer.get(), kWalkerMark, levelNumber);
}

// A level that starts in the car does not offer the car's entry trigger.
void Self::seatPlayerInCar(int32_t levelNumber) {
    placeAtLevelChild(playerCar.get(), kVehicleMark, levelNumber);
    acceptDrivingInput(playerCar.get());
    setActive(vehicleCam, true);
    if (auto* follow = vehicleCam ? vehicleCam->getComponent<engine::FollowCamera>() : nullptr) {
        follow->target = playerCar;
        follow->distance = 6.0f;
        follow->height = 3.0f;
    }
    setActive(thirdPersonPlayerCam, false);
    setActive(thirdPersonPlayer, false);
    setActive(playerCarEnter, false);
}

// The marks are those of the level being set up, which need not be the one selected.
void Self::placeAtLevelChild(GameObject* object, size_t child, int32_t levelNumber) {
    const ObjectRef* levelRoot = engine::checked::at(*this, totalLevels, levelNumber, "totalLevels");
    GameObject* root = levelRoot ? levelRoot->get() : nullptr;
    GameObject* mark = root ? root->child(child) : nullptr;
    if (!object || !mark) {
        engine::checked::log(*this, "nothing to place at child " + std::to_string(child));
        return;
    }
    object->setPosition(mark->position());
    object->setRotation(mark->rotation());
}

GameObject* Self::currentLevelRoot() {
    const ObjectRef* root = engine::checked::at(*this, totalLevels, selectedLevel_Prefs, "totalLevels");
    return root ? root->get() : nullptr;
}

Sequence Self::loadScreenDisplay() {
    setActive(loadingScreenObject, true);
    co_await wait(2.0f);
    setActive(loadingScreenObject, false);
    initializeObjective_Text();
}

void Self::update() {
    if (world().input().backDown()) pause_game_play();
    if (level_complete_test) {
        level_complete_test = false;
        level_complete_dailoug();
    }
    if (level_fail_test) {
        level_fail_test = false;
        level_fail_dailoug();
    }
}

void Self::stopMovement(bool check) {
    if (PlayerMovementAnalog) PlayerMovementAnalog->stopMovement = check;
}

// ---- The level's rows (game/mission/Levels.cpp): what the briefing's OK, the follow-up
// objective's OK and each task step do.

namespace {

using Kind = LevelAction::Kind;

// Entry `index` of a row list, or null past its end.
const LevelActions* rowOf(const std::vector<LevelActions>& rows, int64_t index) {
    return index >= 0 && index < int64_t(rows.size()) ? &rows[size_t(index)] : nullptr;
}

}  // namespace

void Self::perform(const LevelActions& actions) {
    for (const LevelAction& a : actions) {
        switch (a.kind) {
            case Kind::Log: engine::log(a.text); break;
            case Kind::Objective: openSecondaryObjective(a.number); break;
            case Kind::Fade: startFade(); break;
            case Kind::HideButtons: hide_all_game_play_buttons(); break;
            case Kind::Show: setActive(this->*a.object, true); break;
            case Kind::Hide: setActive(this->*a.object, false); break;
            case Kind::BringVehicleIn: bringVehicleIn(a.number, this->*a.object, this->*a.entry, a.atMark); break;
            case Kind::Drive: acceptDrivingInput((this->*a.object).get()); break;
            case Kind::Timer: startTimer(a.seconds); break;
            case Kind::LevelChild: activateLevelChild(size_t(a.number)); break;
            case Kind::WalkerIn: startSequence("ActiveThirdPerson", ActiveThirdPerson(a.seconds)); break;
            case Kind::Cutscene: startSequence(a.text, (cutscenes_.*a.sequence)()); break;
            case Kind::Radio: startSequence("RadioCoroutine", RadioCoroutine(a.number, a.upper)); break;
            case Kind::Music: playBackgroundMusic(); break;
            case Kind::OwnSound: playOwnChildSound(); break;
            case Kind::Complete: level_complete_dailoug(); break;
            case Kind::CompleteIn: invoke("level_complete_dailoug", a.seconds); break;
            case Kind::EndProtocol:
                if (Protocol_Detection_Script) Protocol_Detection_Script->shouldLoop = false;
                break;
            case Kind::OnlyAfterStep0:
                if (levelTasks != 1) return;
                break;
        }
    }
}

// ---- Control modes and HUD ----------------------------------------------------------------

void Self::loadCarControls() { controls_.driving(); }

void Self::loadThirdPersonControls() { controls_.walking(); }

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

void Self::show_all_game_play_buttons() { controls_.showButtons(); }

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

Sequence Self::delayedPopUp() { return dialogs_.popUpLater(); }

void Self::click() {
    if (SoundManager_Script* sound = soundManager()) sound->buttonClickSound();
}

void Self::playOwnChildSound() { playSourceOn(gameObject().child(0)); }

void Self::activateLevelChild(size_t child) {
    GameObject* root = currentLevelRoot();
    GameObject* object = root ? root->child(child) : nullptr;
    if (!object) {
        engine::checked::log(*this, "the level root has no child " + std::to_string(child));
        return;
    }
    object->setActive(true);
}

void Self::Ok_dailoug_pressed() {
    click();
    setActive(objective_dailoug, false);
    setActive(Tempcamera, false);
    briefingOpening(selectedLevel_Prefs);
    startSequence("disable_game_play_buttons_on_start", disable_game_play_buttons_on_start(2.0f));
}

void Self::briefingOpening(int32_t level) {
    if (const Level* row = levelRow(level)) perform(row->briefing);
}

void Self::Ok_dailoug_pressedSec() {
    click();
    setActive(secObjective_dailoug, false);
    if (joystick) {
        joystick->stopMovement = false;
        setActive(joystick->gameObject().parent(), true);
    }
    secondaryObjectiveRow(selectedLevel_Prefs);
}

void Self::secondaryObjectiveRow(int32_t level) {
    if (const Level* row = levelRow(level)) perform(row->followUp);
}

// The start value goes in before the panel wakes, so its countdown begins from it.
void Self::startTimer(float seconds) {
    if (auto* timer = timerBg ? timerBg->getComponent<TimeScript>() : nullptr) timer->TimerVal = seconds;
    else engine::checked::log(*this, "timerBg has no TimeScript");
    setActive(timerBg, true);
}

void Self::acceptDrivingInput(GameObject* vehicle) {
    if (auto* car = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr)
        car->acceptDrivingInput = true;
    else engine::checked::log(*this, "no vehicle controller to drive");
}

// ---- Task progression ---------------------------------------------------------------------

void Self::taskHandler(int32_t levelNum) {
    const Level* level = levelRow(levelNum);
    if (!level) return;
    if (level->stepLog) engine::log(level->stepLog);
    if (const LevelActions* row = rowOf(level->steps, levelTasks)) perform(*row);
    ++levelTasks;
}

void Self::callTaskHandler() { taskHandler(selectedLevel_Prefs); }

void Self::playBackgroundMusic() {
    if (const engine::Clip* clip = engine::checked::at(*this, BackgroundSounds, 0, "BackgroundSounds"))
        playMusic(*clip);
}

void Self::playMusic(const engine::Clip& clip) {
    SoundManager_Script* sound = soundManager();
    if (!sound) {
        engine::checked::log(*this, "no sound manager for the music");
        return;
    }
    sound->playMusic_Sound(clip);
}

// The opening of a driving task: its objective and its vehicle with the vehicle's entry.
void Self::bringVehicleIn(int32_t objective, const ObjectRef& vehicle, const ObjectRef& entryTrigger,
                          bool placeAtMark) {
    startFade();
    if (placeAtMark) placeAtLevelChild(vehicle.get(), kVehicleMark, selectedLevel_Prefs);
    openSecondaryObjective(objective);
    setActive(vehicle, true);
    setActive(entryTrigger, true);
}

// A random clip every 15 s for as long as the scene lives.
Sequence Self::RadioCoroutine(int32_t lowerLimit, int32_t upperLimit) {
    for (;;) {
        const int32_t index = world().random().range(lowerLimit, upperLimit);
        auto* radio = playerCar ? playerCar->getComponent<engine::AudioSource>() : nullptr;
        const engine::Clip* clip =
            engine::checked::at(*this, RadioSounds, index, "RadioSounds", engine::checked::Report::Every);
        if (radio && clip) {
            radio->clip = *clip;
            radio->play();
        }
        co_await wait(15.0f);
    }
}

void Self::enableLevelCompleteTrigger() {
    GameObject* root = currentLevelRoot();
    if (root && root->childCount() > 0) activateLevelChild(root->childCount() - 1);
}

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

void Self::PlaySirenSound(int32_t value) {
    if (value != 0 && value != 1) return;
    const bool on = value == 1;
    if (!on) setAll(SirenLights, false);
    if (auto* siren = gameObject().getComponent<engine::AudioSource>()) siren->setEnabled(on);
    setActive(mSirenOn, !on);
    setActive(mSirenOff, on);
    if (on) setAll(SirenLights, true);
}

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

void Self::wearOutfit(bool civil) {
    setActive(civilClothes, civil);
    setActive(fireFighterClothes, !civil);
    if (pantsMaterial) pantsMaterial->mainTexture = civil ? civilClothes_tex : firefighterClothes_tex;
}

// ---- Level end, pause and results ---------------------------------------------------------

void Self::level_complete_dailoug() { end_.complete(); }

void Self::level_complete_dailoug_delay() { startSequence("level_comp_call", level_comp_call()); }

Sequence Self::level_comp_call() {
    co_await wait(3.0f);
    level_complete_dailoug();
}

void Self::level_fail_dailoug() { end_.fail(); }

Sequence Self::delayedTimeScaler_CompleteFail() { return end_.freezeAfterResult(); }

void Self::showAds() { end_.showAds(); }

void Self::pause_game_play() { end_.pause(); }

Sequence Self::delayedTimeScaler_Pause() { return end_.freezeForPause(); }

void Self::resume_game_play() { end_.resume(); }

void Self::restart_game_play() { end_.restart(); }

void Self::home() { end_.home(); }

void Self::next_button_pressed() { end_.next(); }

void Self::rateUSButton() { end_.rateUs(); }

void Self::not_now_rate() { end_.notNowRate(); }

// ---- Cutscenes ----------------------------------------------------------------------------

// ---- Cutscenes ----------------------------------------------------------------------------

Sequence Self::cutscene_1() { return cutscenes_.cutscene_1(); }
Sequence Self::cutscene_2() { return cutscenes_.cutscene_2(); }
Sequence Self::cutscene_3() { return cutscenes_.cutscene_3(); }
Sequence Self::cutscene_4() { return cutscenes_.cutscene_4(); }
Sequence Self::cutscene_5() { return cutscenes_.cutscene_5(); }
Sequence Self::cutscene_7() { return cutscenes_.cutscene_7(); }
Sequence Self::cutscene_8() { return cutscenes_.cutscene_8(); }
Sequence Self::cutscene_9() { return cutscenes_.cutscene_9(); }
Sequence Self::cutscene_10() { return cutscenes_.cutscene_10(); }
Sequence Self::cutscene9_1() { return cutscenes_.cutscene9_1(); }
Sequence Self::cutscene10_1() { return cutscenes_.cutscene10_1(); }
Sequence Self::cutscene10_2() { return cutscenes_.cutscene10_2(); }
Sequence Self::cutscene_GangsterCarStart() { return cutscenes_.cutscene_GangsterCarStart(); }
Sequence Self::cutscene_GangsterCarBroken() { return cutscenes_.cutscene_GangsterCarBroken(); }
Sequence Self::cutscene8_1() { return cutscenes_.cutscene8_1(); }
Sequence Self::cutscene8_2() { return cutscenes_.cutscene8_2(); }
Sequence Self::cutScene_level7() { return cutscenes_.cutScene_level7(); }
Sequence Self::cutScene_level8() { return cutscenes_.cutScene_level8(); }
Sequence Self::CutSceneLevel9() { return cutscenes_.CutSceneLevel9(); }
Sequence Self::CutSceneLevel9_1() { return cutscenes_.CutSceneLevel9_1(); }
Sequence Self::cutscene11_1() { return cutscenes_.cutscene11_1(); }
Sequence Self::cutscene11_2() { return cutscenes_.cutscene11_2(); }
Sequence Self::cutscene12_1() { return cutscenes_.cutscene12_1(); }
Sequence Self::cutscene12_2() { return cutscenes_.cutscene12_2(); }

}  // namespace game
