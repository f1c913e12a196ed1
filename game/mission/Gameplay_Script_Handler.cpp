#include "game/mission/Gameplay_Script_Handler.h"

#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/media/Device.h"
#include "engine/services/AdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levelscripts/Protocol_Detection_Script.h"
#include "game/levelscripts/SecondaryObjective_Assign.h"
#include "game/levelscripts/TimeScript.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using Self = Gameplay_Script_Handler;

namespace {

// The game time scale while a pause or result dialog is up: never 0, so nothing divides by
// it, yet every wait practically stops.
constexpr float kFrozenTimeScale = 0.0000001f;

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
    d.field("objective_dailoug", &Self::objective_dailoug);
    d.field("secObjective_dailoug", &Self::secObjective_dailoug);
    d.field("objectiveText", &Self::objectiveText);
    d.field("secObjective", &Self::secObjective);
    d.field("gp_1", &Self::gp_1);
    d.field("gp_2", &Self::gp_2);
    d.field("gp_3", &Self::gp_3);
    d.field("loadingScreenObject", &Self::loadingScreenObject);
    d.field("pause_dailoug", &Self::pause_dailoug);
    d.field("level_fail", &Self::level_fail);
    d.field("level_complete", &Self::level_complete);
    d.field("totalLevels", &Self::totalLevels);
    d.field("totalLevels_Parent", &Self::totalLevels_Parent);
    d.field("CityMap", &Self::CityMap);
    d.field("EyeScanner", &Self::EyeScanner);
    d.field("level_complete_or_fail_event", &Self::level_complete_or_fail_event);
    d.field("displayAdsOnce", &Self::displayAdsOnce);
    d.field("level_complete_test", &Self::level_complete_test);
    d.field("level_fail_test", &Self::level_fail_test);
    d.field("sprayingWater", &Self::sprayingWater);
    d.field("rate_us_dialoug", &Self::rate_us_dialoug);
    d.field("selectedLevel_Prefs", &Self::selectedLevel_Prefs);
    d.field("levelTasks", &Self::levelTasks);
    d.field("fadeToBlack", &Self::fadeToBlack);
    d.field("vehicleControls", &Self::vehicleControls);
    d.field("thirdPersonControl", &Self::thirdPersonControl);
    d.field("thirdPersonPlayerCam", &Self::thirdPersonPlayerCam);
    d.field("vehicleCam", &Self::vehicleCam);
    d.field("thirdPersonPlayer", &Self::thirdPersonPlayer);
    d.field("thirdPersonPlayer2", &Self::thirdPersonPlayer2);
    d.field("thirdPersonPlayer2Cam", &Self::thirdPersonPlayer2Cam);
    d.field("playerCar", &Self::playerCar);
    d.field("policeShootingCar", &Self::policeShootingCar);
    d.field("playerFireTruck", &Self::playerFireTruck);
    d.field("playerCarEnter", &Self::playerCarEnter);
    d.field("policeCarEnter", &Self::policeCarEnter);
    d.field("playerTruckEnter", &Self::playerTruckEnter);
    d.field("fireFighterClothes", &Self::fireFighterClothes);
    d.field("civilClothes", &Self::civilClothes);
    d.field("timerBg", &Self::timerBg);
    d.field("hoseInHand_Person", &Self::hoseInHand_Person);
    d.field("sprayWater", &Self::sprayWater);
    d.field("ActionButton", &Self::ActionButton);
    d.field("civilClothes_tex", &Self::civilClothes_tex);
    d.field("firefighterClothes_tex", &Self::firefighterClothes_tex);
    d.field("joystick", &Self::joystick);
    d.field("pantsMaterial", &Self::pantsMaterial);
    d.field("imageParent", &Self::imageParent);
    d.field("imageFiller", &Self::imageFiller);
    d.field("fireSlider", &Self::fireSlider);
    d.field("fireInLevels", &Self::fireInLevels);
    d.field("Cutscene_level_1", &Self::Cutscene_level_1);
    d.field("levelEndingCutScenes", &Self::levelEndingCutScenes);
    d.field("PlayerMovementAnalog", &Self::PlayerMovementAnalog);
    d.field("mSirenOff", &Self::mSirenOff);
    d.field("mSirenOn", &Self::mSirenOn);
    d.field("Protocol_Detection_Script", &Self::Protocol_Detection_Script);
    d.field("Tempcamera", &Self::Tempcamera);
    d.field("mBreakfast", &Self::mBreakfast);
    d.field("mCrouchBtn", &Self::mCrouchBtn);
    d.field("mBreakFastOnStove", &Self::mBreakFastOnStove);
    d.field("mThief", &Self::mThief);
    d.field("mQuizCanvas", &Self::mQuizCanvas);
    d.field("CollectingToys", &Self::CollectingToys);
    d.field("SirenLights", &Self::SirenLights);
    d.field("miniMap", &Self::miniMap);
    d.field("cutscenePosition", &Self::cutscenePosition);
    d.field("Traffic", &Self::Traffic);
    d.field("RadioSounds", &Self::RadioSounds);
    d.field("BackgroundSounds", &Self::BackgroundSounds);
    d.field("option", &Self::option);

    d.method("loadNextLevel", &Self::loadNextLevel);
    d.method("loadScreenDisplay", &Self::loadScreenDisplay);
    d.method("stopMovement", &Self::stopMovement);

    d.method("loadCarControls", &Self::loadCarControls);
    d.method("loadThirdPersonControls", &Self::loadThirdPersonControls);
    d.method("ActiveThirdPerson", &Self::ActiveThirdPerson);
    d.method("hideAllControls", &Self::hideAllControls);
    d.method("showAllControls", &Self::showAllControls);
    d.method("hide_all_game_play_buttons", &Self::hide_all_game_play_buttons);
    d.method("show_all_game_play_buttons", &Self::show_all_game_play_buttons);
    d.method("disable_game_play_buttons_on_start", &Self::disable_game_play_buttons_on_start);

    d.method("initializeObjective_Text", &Self::initializeObjective_Text);
    d.method("objective_text", &Self::objective_text);
    d.method("objective_textSec", &Self::objective_textSec);
    d.method("openSecondaryObjective", &Self::openSecondaryObjective);
    d.method("SecObjecPopup", &Self::SecObjecPopup);
    d.method("delayedPopUp", &Self::delayedPopUp);
    d.method("Ok_dailoug_pressed", &Self::Ok_dailoug_pressed);
    d.method("Ok_dailoug_pressedSec", &Self::Ok_dailoug_pressedSec);

    d.method("taskHandler", &Self::taskHandler);
    d.method("callTaskHandler", &Self::callTaskHandler);
    d.method("enableLevelCompleteTrigger", &Self::enableLevelCompleteTrigger);
    d.method("BreakfastHandler", &Self::BreakfastHandler);
    d.method("Quiz_CoRoutine", &Self::Quiz_CoRoutine);
    d.method("EyeScannerCoroutine", &Self::EyeScannerCoroutine);
    d.method("PlaySirenSound", &Self::PlaySirenSound);
    d.method("ChangeCivilianModel", &Self::ChangeCivilianModel);
    d.method("civilClothesHandler", &Self::civilClothesHandler);
    d.method("fireFighterClothesHandler", &Self::fireFighterClothesHandler);

    d.method("level_complete_dailoug", &Self::level_complete_dailoug);
    d.method("level_complete_dailoug_delay", &Self::level_complete_dailoug_delay);
    d.method("level_comp_call", &Self::level_comp_call);
    d.method("level_fail_dailoug", &Self::level_fail_dailoug);
    d.method("delayedTimeScaler_CompleteFail", &Self::delayedTimeScaler_CompleteFail);
    d.method("showAds", &Self::showAds);
    d.method("pause_game_play", &Self::pause_game_play);
    d.method("delayedTimeScaler_Pause", &Self::delayedTimeScaler_Pause);
    d.method("resume_game_play", &Self::resume_game_play);
    d.method("restart_game_play", &Self::restart_game_play);
    d.method("home", &Self::home);
    d.method("next_button_pressed", &Self::next_button_pressed);
    d.method("rateUSButton", &Self::rateUSButton);
    d.method("not_now_rate", &Self::not_now_rate);

    d.method("initFadeToBlack", &Self::initFadeToBlack);
    d.method("cutscene_1", &Self::cutscene_1);
    d.method("cutscene_2", &Self::cutscene_2);
    d.method("cutscene_3", &Self::cutscene_3);
    d.method("cutscene_4", &Self::cutscene_4);
    d.method("cutscene_5", &Self::cutscene_5);
    d.method("cutscene_7", &Self::cutscene_7);
    d.method("cutscene_8", &Self::cutscene_8);
    d.method("cutscene_9", &Self::cutscene_9);
    d.method("cutscene_10", &Self::cutscene_10);
    d.method("cutscene9_1", &Self::cutscene9_1);
    d.method("cutscene10_1", &Self::cutscene10_1);
    d.method("cutscene10_2", &Self::cutscene10_2);
    d.method("cutscene_GangsterCarStart", &Self::cutscene_GangsterCarStart);
    d.method("cutscene_GangsterCarBroken", &Self::cutscene_GangsterCarBroken);
    d.method("cutscene8_1", &Self::cutscene8_1);
    d.method("cutscene8_2", &Self::cutscene8_2);
    d.method("cutScene_level7", &Self::cutScene_level7);
    d.method("cutScene_level8", &Self::cutScene_level8);
    d.method("CutSceneLevel9", &Self::CutSceneLevel9);
    d.method("CutSceneLevel9_1", &Self::CutSceneLevel9_1);
    d.method("cutscene11_1", &Self::cutscene11_1);
    d.method("cutscene11_2", &Self::cutscene11_2);
    d.method("cutscene12_1", &Self::cutscene12_1);
    d.method("cutscene12_2", &Self::cutscene12_2);
}

// ---- Level start and set-up ---------------------------------------------------------------

void Self::awake() {
    gsh = this;
    totalLevels.clear();
    if (totalLevels_Parent)
        for (size_t i = 0; i < totalLevels_Parent->childCount(); ++i) totalLevels.emplace_back(totalLevels_Parent->child(i));
    if (SoundManager_Script* sound = soundManager()) {
        sound->playMusic_Sound(sound->gpSound);
        sound->setListenerEnabled(true);
    }
    engine::Store& store = world().store();
    selectedLevel_Prefs = store.getInt(keys::selectedLevel, 1);
    engine::log("Hide Banner and Log Screen Event Call Sent");
    world().setTimeScale(1.0f);
    store.setInt(keys::menuAdvertOwed, 1);
    if (selectedLevel_Prefs == 7) setActive(CityMap, false);
    // Entry 0 of the level roots is not a level.
    if (selectedLevel_Prefs >= 1 && selectedLevel_Prefs < int32_t(totalLevels.size()))
        loadNextLevel(selectedLevel_Prefs);
    else
        engine::checked::log(*this, "no level root for level " + std::to_string(selectedLevel_Prefs));
    startSequence("loadScreenDisplay", loadScreenDisplay());
}

void Self::loadNextLevel(int32_t levelNumber) {
    const ObjectRef* root = engine::checked::at(*this, totalLevels, levelNumber, "totalLevels");
    if (!root) return;
    setActive(*root, true);
    engine::log("loadNexrLevel");
    placeLevel(levelNumber);
}

namespace {

// What each level's set-up does besides activating its root.
struct LevelPlacement {
    bool hideMiniMap;
    Self::ObjectRef Self::*vehicle;  // placed at the root's child 0; null: none
    bool logLevel;                   // "loadNexrLevelleveno+" with the level before placing the walker
};

const LevelPlacement* placementOf(int32_t level) {
    static const LevelPlacement table[] = {
        {true, nullptr, true},                      // 1
        {true, &Self::playerFireTruck, false},      // 2
        {true, &Self::playerCar, false},            // 3
        {false, nullptr, false},                    // 4
        {true, &Self::policeShootingCar, false},    // 5
        {true, nullptr, false},                     // 6
        {true, &Self::playerCar, false},            // 7
        {true, &Self::policeShootingCar, false},    // 8
        {false, &Self::playerCar, false},           // 9
        {true, nullptr, true},                      // 10
    };
    return level >= 1 && level <= 10 ? &table[level - 1] : nullptr;
}

}  // namespace

void Self::placeLevel(int32_t levelNumber) {
    if (levelNumber == 11 || levelNumber == 12) {
        seatPlayerInCar(levelNumber);
        return;
    }
    const LevelPlacement* p = placementOf(levelNumber);
    if (!p) return;
    if (p->hideMiniMap) setActive(miniMap, false);
    if (p->vehicle) placeAtLevelChild((this->*(p->vehicle)).get(), 0, levelNumber);
    if (p->logLevel) engine::log("loadNexrLevelleveno+" + std::to_string(levelNumber));
    placeAtLevelChild(thirdPersonPlayer.get(), 1, levelNumber);
}

// Levels 11 and 12 start in the car, so its entry trigger is not offered.
void Self::seatPlayerInCar(int32_t levelNumber) {
    placeAtLevelChild(playerCar.get(), 0, levelNumber);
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

GameObject* Self::cutsceneRoot(size_t index) {
    const ObjectRef* root = engine::checked::at(*this, Cutscene_level_1, int64_t(index), "Cutscene_level_1");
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
    if (sprayingWater) turnHoseToFire();
}

void Self::turnHoseToFire() {
    const bool fits = selectedLevel_Prefs >= 0 && selectedLevel_Prefs < int32_t(fireInLevels.size());
    GameObject* fire = fits ? fireInLevels[size_t(selectedLevel_Prefs)].get() : nullptr;
    if (!fire || !hoseInHand_Person) {
        // Every frame: one line is enough.
        engine::checked::logOnce(*this, "no fire to turn the hose to in level " + std::to_string(selectedLevel_Prefs));
        return;
    }
    hoseInHand_Person->lookAt(fire->position());
}

void Self::stopMovement(bool check) {
    if (PlayerMovementAnalog) PlayerMovementAnalog->stopMovement = check;
}

// ---- Control modes and HUD ----------------------------------------------------------------

void Self::setJoystickStopped(bool stopped) {
    if (joystick) joystick->stopMovement = stopped;
}

void Self::loadCarControls() {
    setJoystickStopped(true);
    setActive(vehicleControls, true);
    setActive(thirdPersonControl, false);
}

void Self::loadThirdPersonControls() {
    setJoystickStopped(false);
    setActive(vehicleControls, false);
    setActive(thirdPersonControl, true);
}

Sequence Self::ActiveThirdPerson(float waitTime) {
    co_await wait(waitTime);
    // On and off in one frame: the walker and its camera appear without a visible fade.
    setActive(fadeToBlack, true);
    setActive(thirdPersonPlayer, true);
    loadThirdPersonControls();
    setActive(thirdPersonPlayerCam, true);
    setActive(fadeToBlack, false);
}

void Self::hideAllControls() {
    setJoystickStopped(true);
    setActive(gp_3, false);
}

void Self::showAllControls() {
    if (thirdPersonControl) setJoystickStopped(true);
    setActive(gp_3, false);
}

void Self::hide_all_game_play_buttons() {
    setActive(gp_1, false);
    setActive(gp_2, false);
    setActive(gp_3, false);
}

void Self::show_all_game_play_buttons() {
    setActive(gp_1, true);
    setActive(gp_2, true);
    setActive(gp_3, true);
}

Sequence Self::disable_game_play_buttons_on_start(float disable_time) {
    co_await wait(disable_time);
    show_all_game_play_buttons();
}

// ---- Objectives and briefing dialogs ------------------------------------------------------

void Self::setDialogText(GameObject* dialog, const std::string& text) {
    GameObject* panel = dialog ? dialog->child(1) : nullptr;
    GameObject* line = panel ? panel->child(0) : nullptr;
    auto* widget = line ? line->getComponent<engine::Text>() : nullptr;
    if (!widget) {
        engine::checked::log(*this, "dialog has no text on child 0 of child 1");
        return;
    }
    widget->text = text;
}

void Self::initializeObjective_Text() {
    if (const std::string* text =
            engine::checked::at(*this, objectiveText, int64_t(selectedLevel_Prefs) - 1, "objectiveText"))
        objective_text(*text);
    setActive(objective_dailoug, true);
}

void Self::objective_text(const std::string& temp) { setDialogText(objective_dailoug.get(), temp); }

void Self::objective_textSec(int32_t temp) {
    if (const std::string* text = engine::checked::at(*this, secObjective, temp, "secObjective"))
        setDialogText(secObjective_dailoug.get(), *text);
}

void Self::openSecondaryObjective(int32_t temp) {
    setActive(secObjective_dailoug, true);
    objective_textSec(temp);
}

void Self::SecObjecPopup() { startSequence("delayedPopUp", delayedPopUp()); }

Sequence Self::delayedPopUp() {
    co_await wait(2.0f);
    setActive(secObjective_dailoug, true);
    GameObject* root = currentLevelRoot();
    auto* assign = root ? root->getComponent<SecondaryObjective_Assign>() : nullptr;
    if (!assign) {
        engine::checked::log(*this, "the level root has no SecondaryObjective_Assign");
        co_return;
    }
    // Past the end the dialog keeps the text it has.
    if (const std::string* text = engine::checked::at(*this, assign->objectives, assign->indexNum, "objectives")) {
        setDialogText(secObjective_dailoug.get(), *text);
        ++assign->indexNum;
    }
}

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
    switch (level) {
        case 1:
            playOwnChildSound();
            setActive(Traffic, true);
            activateLevelChild(3);
            startSequence("ActiveThirdPerson", ActiveThirdPerson(1.5f));
            break;
        case 2:
            playOwnChildSound();
            startSequence("cutscene_7", cutscene_7());
            activateLevelChild(3);
            startSequence("ActiveThirdPerson", ActiveThirdPerson(5.5f));
            break;
        case 3: startSequence("cutscene_5", cutscene_5()); break;
        case 4: startSequence("cutscene10_1", cutscene10_1()); break;
        case 5: startSequence("cutscene_GangsterCarStart", cutscene_GangsterCarStart()); break;
        case 6: startSequence("cutscene8_1", cutscene8_1()); break;
        case 7: startSequence("cutScene_level7", cutScene_level7()); break;
        case 8: startSequence("cutScene_level8", cutScene_level8()); break;
        case 9: startSequence("CutSceneLevel9", CutSceneLevel9()); break;
        case 10:
            activateLevelChild(3);
            startSequence("ActiveThirdPerson", ActiveThirdPerson(1.5f));
            break;
        case 11: startSequence("cutscene11_1", cutscene11_1()); break;
        case 12: startSequence("cutscene12_1", cutscene12_1()); break;
        default: break;
    }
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
    switch (level) {
        case 2:
            setActive(playerFireTruck, true);
            setActive(playerTruckEnter, true);
            startTimer(160.0f);
            break;
        case 3:
            startTimer(300.0f);
            acceptDrivingInput(playerCar.get());
            break;
        case 4:
            setActive(playerCar, true);
            startTimer(40.0f);
            setActive(mThief, true);
            break;
        case 5: startTimer(300.0f); break;
        case 6:
            activateLevelChild(4);
            startTimer(49.0f);
            break;
        // Only the OK after step 0's objective: the step has just counted itself.
        case 7:
            if (levelTasks != 1) break;
            startTimer(300.0f);
            acceptDrivingInput(playerCar.get());
            break;
        case 8:
            if (levelTasks != 1) break;
            startTimer(300.0f);
            acceptDrivingInput(policeShootingCar.get());
            break;
        case 9:
            setActive(playerCar, true);
            setActive(playerCarEnter, true);
            startTimer(150.0f);
            break;
        case 11:
            startSequence("initFadeToBlack", initFadeToBlack(1.0f));
            setActive(mQuizCanvas, true);
            break;
        case 12:
            setActive(playerCar, true);
            setActive(playerCarEnter, true);
            startTimer(250.0f);
            break;
        default: break;
    }
}

// The start value goes in before the panel wakes, so its countdown begins from it.
void Self::startTimer(float seconds) {
    if (auto* timer = timerBg ? timerBg->getComponent<TimeScript>() : nullptr)
        timer->TimerVal = seconds;
    else
        engine::checked::log(*this, "timerBg has no TimeScript");
    setActive(timerBg, true);
}

void Self::acceptDrivingInput(GameObject* vehicle) {
    if (auto* car = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr)
        car->acceptDrivingInput = true;
    else
        engine::checked::log(*this, "no vehicle controller to drive");
}

// ---- Task progression ---------------------------------------------------------------------

void Self::taskHandler(int32_t levelNum) {
    if (levelNum < 1 || levelNum > 13) return;
    if (levelNum == 13) engine::log("Out HEre");
    runTaskStep(levelNum, levelTasks);
    ++levelTasks;
}

void Self::callTaskHandler() { taskHandler(selectedLevel_Prefs); }

void Self::startFade() { startSequence("initFadeToBlack", initFadeToBlack(1.0f)); }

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
void Self::bringVehicleIn(int32_t objective, const ObjectRef& vehicle, const ObjectRef& entryTrigger, bool placeAtMark) {
    startFade();
    if (placeAtMark) placeAtLevelChild(vehicle.get(), 0, selectedLevel_Prefs);
    openSecondaryObjective(objective);
    setActive(vehicle, true);
    setActive(entryTrigger, true);
}

void Self::completeAndFade() {
    level_complete_dailoug();
    startFade();
    hide_all_game_play_buttons();
}

void Self::fadeIntoCutscene5() {
    startFade();
    startSequence("cutscene_5", cutscene_5());
    hide_all_game_play_buttons();
}

void Self::runTaskStep(int32_t level, int32_t step) {
    switch (level * 100 + step) {
        case 100:
            bringVehicleIn(0, playerCar, playerCarEnter, true);
            startSequence("RadioCoroutine", RadioCoroutine(0, 5));
            break;
        case 101: completeAndFade(); break;
        case 200:
            bringVehicleIn(4, playerFireTruck, playerTruckEnter);
            playBackgroundMusic();
            break;
        case 201:
            if (Protocol_Detection_Script) Protocol_Detection_Script->shouldLoop = false;
            startFade();
            hide_all_game_play_buttons();
            break;
        case 300:
        case 700:
            bringVehicleIn(3, playerCar, playerCarEnter);
            playBackgroundMusic();
            break;
        case 302:
        case 502: fadeIntoCutscene5(); break;
        case 400: openSecondaryObjective(8); break;
        case 401:
            hide_all_game_play_buttons();
            setActive(timerBg, false);
            startSequence("cutscene10_2", cutscene10_2());
            break;
        case 500:
            bringVehicleIn(3, policeShootingCar, policeCarEnter);
            playBackgroundMusic();
            break;
        case 600:
            hide_all_game_play_buttons();
            setActive(timerBg, false);
            startSequence("cutscene8_2", cutscene8_2());
            break;
        case 701: openSecondaryObjective(1); break;
        case 703: invoke("level_complete_dailoug", 1.0f); break;
        case 800:
            engine::log("TASKE0000");
            bringVehicleIn(3, policeShootingCar, policeCarEnter);
            playBackgroundMusic();
            playOwnChildSound();
            break;
        case 801:
            engine::log("TASKE222");
            openSecondaryObjective(1);
            break;
        case 804:
            engine::log("TASKE33333");
            invoke("level_complete_dailoug", 1.0f);
            break;
        case 900:
            bringVehicleIn(9, playerCar, playerCarEnter);
            startSequence("RadioCoroutine", RadioCoroutine(1, 3));
            playBackgroundMusic();
            break;
        case 901: startSequence("CutSceneLevel9_1", CutSceneLevel9_1()); break;
        case 1000:
            bringVehicleIn(5, playerCar, playerCarEnter, true);
            break;
        case 1001: completeAndFade(); break;
        case 1100: startSequence("cutscene11_2", cutscene11_2()); break;
        case 1200: startSequence("cutscene12_2", cutscene12_2()); break;
        case 1300:
            engine::log("In HEre");
            hide_all_game_play_buttons();
            startFade();
            setActive(CityMap, false);
            setActive(CollectingToys, true);
            break;
        default: break;  // the step only counts
    }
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
    startSequence("initFadeToBlack", initFadeToBlack(-1.0f));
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

void Self::level_complete_dailoug() {
    if (level_complete_or_fail_event) return;
    level_complete_or_fail_event = true;
    engine::Store& store = world().store();
    unlockNextLevel(store);
    world().system<engine::Device>().vibrate();
    engine::log("Inlevdialog");
    if (SoundManager_Script* sound = soundManager()) {
        sound->gp_Sound_Stop();
        sound->levelFail_Or_CompleteSound(sound->levelComplete);
    }
    if (store.getInt(keys::selectedLevel, 1) == 3 && store.getInt(keys::rateDialogShown, 0) != 1) {
        store.setInt(keys::rateDialogShown, 1);
        setActive(rate_us_dialoug, true);
    }
    setActive(level_complete, true);
    world().setPaused(true);
    if (SoundManager_Script* sound = soundManager()) sound->setListenerEnabled(false);
    setActive(currentLevelRoot(), false);
    startSequence("delayedTimeScaler_CompleteFail", delayedTimeScaler_CompleteFail());
}

void Self::level_complete_dailoug_delay() { startSequence("level_comp_call", level_comp_call()); }

Sequence Self::level_comp_call() {
    co_await wait(3.0f);
    level_complete_dailoug();
}

void Self::level_fail_dailoug() {
    if (level_complete_or_fail_event) return;
    level_complete_or_fail_event = true;
    if (SoundManager_Script* sound = soundManager()) {
        sound->gp_Sound_Stop();
        sound->levelFail_Or_CompleteSound(sound->levelFail);
    }
    world().system<engine::Device>().vibrate();
    setActive(level_fail, true);
    world().setPaused(true);
    setActive(currentLevelRoot(), false);
    if (SoundManager_Script* sound = soundManager()) sound->setListenerEnabled(false);
    startSequence("delayedTimeScaler_CompleteFail", delayedTimeScaler_CompleteFail());
}

Sequence Self::delayedTimeScaler_CompleteFail() {
    co_await wait(1.0f);
    world().setTimeScale(kFrozenTimeScale);
    showAds();
}

void Self::showAds() {
    if (displayAdsOnce) return;
    displayAdsOnce = true;
    world().store().setInt(keys::menuAdvertOwed, 1);
    engine::log("Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial");
    auto& ads = world().system<engine::AdService>();
    ads.showInterstitial(2);
    ads.showBigBanner();
}

bool Self::walkerActive() const { return thirdPersonPlayer && thirdPersonPlayer->activeInHierarchy(); }

void Self::pause_game_play() {
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->gp_Sound_Stop();
    }
    if (!walkerActive()) hide_all_game_play_buttons();
    startSequence("delayedTimeScaler_Pause", delayedTimeScaler_Pause());
    setActive(pause_dailoug, true);
    world().setPaused(true);
}

Sequence Self::delayedTimeScaler_Pause() {
    co_await wait(0.5f);
    engine::log("Interstitial Call Sent Now Show Ad = Pause Interstitial");
    auto& ads = world().system<engine::AdService>();
    ads.showInterstitial(3);
    ads.showBigBanner();
    world().setTimeScale(kFrozenTimeScale);
}

void Self::resume_game_play() {
    world().system<engine::AdService>().hideBigBanner();
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->gp_Sound_Resume();
    }
    if (!walkerActive()) show_all_game_play_buttons();
    // A freeze still pending would stop the game with no dialog left to resume it.
    stopSequence("delayedTimeScaler_Pause");
    world().setTimeScale(1.0f);
    setActive(pause_dailoug, false);
    // Over a result dialog the game still waits for the player.
    world().setPaused(level_complete_or_fail_event);
}

void Self::restart_game_play() {
    world().system<engine::AdService>().hideBigBanner();
    click();
    world().setTimeScale(1.0f);
    world().reloadScene();
}

void Self::home() {
    world().system<engine::AdService>().hideBigBanner();
    click();
    world().setTimeScale(1.0f);
    world().loadScene(1);
}

void Self::next_button_pressed() {
    world().system<engine::AdService>().hideBigBanner();
    if (SoundManager_Script* sound = soundManager()) {
        sound->buttonClickSound();
        sound->Stop_levelFail_Or_CompleteSound();
    }
    engine::Store& store = world().store();
    store.setString(keys::comingFromGameplay, "Yes");
    store.setInt(keys::menuAdvertOwed, 0);
    world().loadScene(1);
}

void Self::rateUSButton() {
    click();
    world().system<engine::Device>().openURL(world().system<engine::AdService>().rateUsUrl);
}

void Self::not_now_rate() {
    click();
    setActive(rate_us_dialoug, false);
    setActive(level_complete, true);
}

}  // namespace game
