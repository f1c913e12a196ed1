#pragma once
// The mission controller of the running gameplay scene, for the mini-games and props; the
// checks themselves are the engine's (engine/core/Checked.h).
#include "engine/core/Component.h"

namespace game {

class Gameplay_Script_Handler;

namespace checked {

Gameplay_Script_Handler* controller(const engine::Component& owner);

}  // namespace checked
}  // namespace game
