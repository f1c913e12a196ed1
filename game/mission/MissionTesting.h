#pragma once
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

// For tests only (tools/lint.sh holds the game to it): the controller's registered fields,
// to wire a scene built in code and read what no player could.
struct MissionTesting {
    static MissionFields& fields(Gameplay_Script_Handler& controller) { return controller; }
};

inline MissionFields& fieldsOf(Gameplay_Script_Handler& controller) { return MissionTesting::fields(controller); }

}  // namespace game
