#pragma once
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

// For tests only (tools/lint.sh holds the game to it): the controller's registered fields,
// to wire a scene built in code and read what no player could.
struct MissionTesting {
    static MissionFields& fields(Gameplay_Script_Handler& controller) { return controller; }
    // The parts, to run a cutscene on another behaviour or the radio with other clips.
    static MissionCutscenes& cutscenes(Gameplay_Script_Handler& controller) { return controller.cutscenes_; }
    static TaskChain& tasks(Gameplay_Script_Handler& controller) { return controller.tasks_; }
};

inline MissionFields& fieldsOf(Gameplay_Script_Handler& controller) { return MissionTesting::fields(controller); }

}  // namespace game
