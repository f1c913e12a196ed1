#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "game/mission/ControlModes.h"
#include "game/mission/LevelEnd.h"
#include "game/mission/LevelSetup.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionCutscenes.h"
#include "game/mission/MissionDialogs.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/MissionFades.h"
#include "game/mission/MissionFields.h"
#include "game/mission/TaskChain.h"

namespace game {

// The gameplay scene's mission controller: the one component the scene and the saved keys
// name for the mission. It starts the chosen level and answers the scene's buttons and
// calls by name; the work is its parts' (below): the level's set-up, its task chain, the
// control modes, the dialogs, the fades, the cutscenes and the level's end. Level scripts
// and mini-games talk to it through MissionEvents only.
//
// Its fields (MissionFields) are the ones the scene file names, and private: the scene sets
// every one except `totalLevels`, which the controller fills from `totalLevels_Parent` when
// it wakes.
class Gameplay_Script_Handler : public engine::Behaviour, public MissionEvents, private MissionFields {
public:
    ENGINE_TYPE(Gameplay_Script_Handler)
    static void describe(engine::Describe<Gameplay_Script_Handler>& d);

    // The controller of the current gameplay scene; the next scene's controller replaces it.
    // A weak handle, so it reads empty once that scene is gone.
    static inline engine::Ref<Gameplay_Script_Handler> gsh;
    // `gsh`, checked for `caller` as missionEvents() does it.
    static Gameplay_Script_Handler* running(const engine::Component& caller);

    using ObjectRef = MissionFields::ObjectRef;
    using ObjectList = MissionFields::ObjectList;

    // ---- Level start and set-up
    void awake() override;
    void update() override;
    void loadNextLevel(int32_t levelNumber);
    void stopMovement(bool check);

    // ---- Control modes and HUD
    void loadCarControls();
    void loadThirdPersonControls();
    void hideAllControls();
    void showAllControls();
    void hide_all_game_play_buttons();
    void show_all_game_play_buttons();

    // ---- Objectives and briefing dialogs
    void objective_text(const std::string& temp);
    void openSecondaryObjective(int32_t temp);
    void SecObjecPopup();
    void Ok_dailoug_pressed();
    void Ok_dailoug_pressedSec();

    // ---- Task progression and the buttons of the level's props
    void taskHandler(int32_t levelNum);
    void callTaskHandler();
    void enableLevelCompleteTrigger();
    void BreakfastHandler();
    void PlaySirenSound(int32_t value);
    void civilClothesHandler();
    void fireFighterClothesHandler();

    // ---- Level end, pause and results
    void level_complete_dailoug();
    void level_complete_dailoug_delay();
    void level_fail_dailoug();
    void showAds();
    void pause_game_play();
    void resume_game_play();
    void restart_game_play();
    void home();
    void next_button_pressed();
    void rateUSButton();
    void not_now_rate();

private:
    // The registration reaches the fields; tests do through MissionTesting.h.
    friend class engine::Describe<Gameplay_Script_Handler>;
    friend struct MissionTesting;

    // Registered for the scene and for calls by name; only the controller starts them.
    engine::Sequence loadScreenDisplay();
    void initializeObjective_Text();
    void objective_textSec(int32_t temp);
    engine::Sequence delayedPopUp();
    engine::Sequence level_comp_call();
    engine::Sequence delayedTimeScaler_CompleteFail();
    engine::Sequence delayedTimeScaler_Pause();
    engine::Sequence initFadeToBlack(float animSpeed) { return fades_.run(animSpeed); }
    engine::Sequence ActiveThirdPerson(float waitTime);
    engine::Sequence disable_game_play_buttons_on_start(float disable_time);
    engine::Sequence Quiz_CoRoutine();
    engine::Sequence EyeScannerCoroutine();
    engine::Sequence ChangeCivilianModel();

    // The sound manager plays a clip as music; without one (a level started directly) the
    // call is logged and skipped.
    void playMusic(const engine::Clip& clip);

    // ---- Mission events (Gameplay_Script_Handler_Events.cpp)
    void taskDone() override;
    void levelFailed() override;
    void levelComplete() override;
    void levelCompleteLater() override;
    void objective(int32_t number) override;
    void fade() override;
    void fade(engine::Behaviour& runner) override;
    void fadeOverlay(bool shown) override;
    void freeze() override;
    void hideButtons() override;
    int32_t answersCounted() const override;
    void countAnswer() override;
    void holdStick(const engine::Component& caller) override;
    void carControls() override;
    void walkingControls() override;
    void showMiniMap() override;
    void takeVehicle(const engine::Component& caller, const ObjectRef& protocol, const ObjectRef& fireButton) override;
    void walkerBack() override;
    engine::Slider* fireMeter(const engine::Component& caller) override;
    void sprayOff(const engine::Component& caller) override;
    ChaseSpeeds chaseSpeeds(const engine::Component& caller) const override;
    void parkPlayerCar(const engine::Component& caller) override;
    void gangsterBrokeDown(engine::Behaviour& runner) override;
    engine::GameObject* cutscene(size_t index) const override;
    engine::GameObject* levelEnding(const engine::Component& caller) override;
    engine::Ref<engine::Image> ringFrame() const override;
    engine::Ref<engine::Image> ringFill() const override;
    int32_t levelNumber() const override;

    void click();
    void startFade() { fades_.start(*this); }
    void wearOutfit(bool civil);
    // BackgroundSounds[0] as music, checked.
    void playBackgroundMusic();

    // The controller's parts, each bound to its fields.
    LevelSetup setup_{*this, *this};
    MissionFades fades_{*this, fadeToBlack};
    ControlModes controls_{*this};
    LevelEnd end_{*this, *this, controls_, setup_};
    MissionDialogs dialogs_{*this, *this, setup_};
    MissionCutscenes cutscenes_{
        *this,     *this, fades_,
        controls_, *this, {.music = [this] { playBackgroundMusic(); }, .radio = [this] { tasks_.startRadio(1, 3); }}};
    TaskChain tasks_{
        *this,
        *this,
        {setup_, fades_, controls_, dialogs_, cutscenes_, end_},
        {.walkerIn = [this](float seconds) { startSequence("ActiveThirdPerson", ActiveThirdPerson(seconds)); },
         .music = [this] { playBackgroundMusic(); }}};
};

}  // namespace game
