#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

class MissionCutscenes;

// A scene object the mission controller holds, named by its field.
using MissionObject = MissionFields::ObjectRef MissionFields::*;

// One thing a level's row has the controller do; the actions of a row run in the order listed.
struct LevelAction {
    enum class Kind {
        Log,             // `text` to the log
        Objective,       // the follow-up objective dialog with text `number`
        Fade,            // the fade to black and back
        HideButtons,     // every gameplay button
        Show,            // `object` on
        Hide,            // `object` off
        BringVehicleIn,  // the fade, objective `number`, `object` and its entry `entry` on (placed first: `atMark`)
        Drive,           // `object` takes driving input
        Timer,           // the level countdown from `seconds`
        LevelChild,      // child `number` of the level root on
        WalkerIn,        // the walker, its controls and camera back after `seconds`
        Cutscene,        // the sequence `sequence`, named `text`
        Radio,           // the radio chatter from clips `number` up to `upper`
        Music,           // BackgroundSounds[0] as music
        OwnSound,        // the sound on the controller's child 0
        Complete,        // the level-complete dialog
        CompleteIn,      // the level-complete dialog after `seconds`
        EndProtocol,     // the protocol zone's countdown ends
        OnlyAfterStep0,  // the rest of the row only when task step 0 is the one done
    };
    Kind kind;
    const char* text = nullptr;
    int32_t number = 0, upper = 0;
    MissionObject object = nullptr;
    MissionObject entry = nullptr;
    bool atMark = false;
    float seconds = 0.0f;
    engine::Sequence (MissionCutscenes::*sequence)() = nullptr;
};
using LevelActions = std::vector<LevelAction>;

// How a level starts once its root is on.
enum class LevelStartPose {
    Walker,   // the walker at the walker mark (and `vehicle`, if any, at the vehicle mark)
    InCar,    // seated in the player car at the vehicle mark: its entry is not offered
    AsPlaced  // everything where the scene puts it
};

// What the vehicle entry's take-over does (PlayerEntering_Car): the vehicle, the follow
// camera's distance and height (negative: left as they are), the objects hidden and those
// shown, in order.
struct TakeOver {
    // CityMap is the controller's, the other two the entry volume's own.
    enum class Shown { CityMap, Protocol, FireButton };
    MissionObject vehicle = nullptr;
    float distance = -1.0f;
    float height = -1.0f;
    std::vector<MissionObject> hidden{};
    std::vector<Shown> shown{};
};

// What ramming a gangster's health bar empty does (catch_gangster).
enum class GangsterStopped {
    Nothing,
    Arrest,       // the arrest cutscene, then the results
    HitsFireBar,  // each further fast hit is a hit on its fire bar, until the breakdown
    NextGangster  // out of the chase: the next gangster comes and the task is done
};

// What a gangster car's breakdown does (its cutscene, cutscene_GangsterCarBroken).
enum class GangsterBroken {
    Nothing,
    TaskDone,   // the task chain goes on
    EndingShot  // the breakdown's shot, then the results
};

// Everything that makes one level: its start, its task chain and the turns the level
// scripts take in it. Its content is the level root under the gameplay scene's Levels.
struct Level {
    // ---- Start
    LevelStartPose pose = LevelStartPose::Walker;
    bool hideMiniMap = true;  // with the Walker pose
    MissionObject vehicle = nullptr;
    bool logLevel = false;      // "loadNexrLevelleveno+N" before placing the walker
    bool hidesCityMap = false;  // the city map off from the start
    bool city = false;          // the garage shows the city behind the vehicles
    // ---- Task chain
    LevelActions briefing{};            // after the briefing's OK
    LevelActions followUp{};            // after the follow-up objective's OK
    std::vector<LevelActions> steps{};  // by task step; a step past the last only counts
    const char* stepLog = nullptr;      // logged before each task step
    std::optional<TakeOver> takeOver{};
    // ---- Turns of the level scripts and the results
    bool hoseEndsLevel = false;       // an empty fire meter completes it (FireHoseRaycast_Detector)
    bool convoy = false;              // a gangster car breaking down brings on the next (fireHandler)
    bool breakdownEndsChase = false;  // a broken-down gangster takes no more hits (catch_gangster)
    GangsterStopped gangsterStopped = GangsterStopped::Nothing;
    GangsterBroken gangsterBroken = GangsterBroken::Nothing;
    bool offersRating = false;  // the first completion asks for a rating
};

// The one list of levels: entry N - 1 is level N, matching the gameplay scene's level roots.
// Adding a level is a row here and its root in the content.
std::vector<Level>& levels();
// Level `number`'s row, or null when there is none.
const Level* levelRow(int32_t number);

}  // namespace game
