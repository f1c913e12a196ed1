#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionFields.h"

namespace game {

class ControlModes;
class LevelEnd;
class LevelSetup;
class MissionCutscenes;
class MissionDialogs;
class MissionFades;

// The level's rows in play (game/mission/Levels.cpp): what the briefing's OK, the follow-up
// objective's OK and each task step do, and the radio chatter some of them start. The step
// reached is the registered `levelTasks`; what the rows start runs on the owner under the
// names the scene knows.
class TaskChain {
public:
    struct Parts {
        LevelSetup& setup;
        MissionFades& fades;
        ControlModes& controls;
        MissionDialogs& dialogs;
        MissionCutscenes& cutscenes;
        LevelEnd& end;
    };
    // What the controller keeps for itself and lends the rows.
    struct Hooks {
        std::function<void(float)> walkerIn;  // the walker, its controls and camera back after a wait
        std::function<void()> music;          // the level's music, checked
    };

    TaskChain(engine::Behaviour& owner, MissionFields& fields, const Parts& parts, Hooks hooks)
        : owner_(owner), f_(fields), p_(parts), hooks_(std::move(hooks)) {}
    // Bound to one controller's fields.
    TaskChain(const TaskChain&) = delete;
    TaskChain& operator=(const TaskChain&) = delete;

    void briefingDone();
    void followUpDone();
    // Level `number`'s next task step; a step past the last only counts.
    void step(int32_t number);
    // A random clip of RadioSounds from `lower` up to `upper` every 15 s for as long as the
    // scene lives, on the player car's radio.
    engine::Sequence radio(int32_t lower, int32_t upper);
    void startRadio(int32_t lower, int32_t upper);
    // The selected level's last child, its level-complete trigger, on.
    void enableCompleteTrigger();

private:
    void perform(const LevelActions& actions);
    void bringVehicleIn(const LevelAction& action);
    void startTimer(float seconds);
    void playOwnSound();

    engine::Behaviour& owner_;
    MissionFields& f_;
    Parts p_;
    Hooks hooks_;
};

}  // namespace game
