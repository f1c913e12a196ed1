/*
 * Fetches the shared controller pointer through the engine's checked getter, with the caller as
 * the owner.
 */
#include "game/minigames/Checked.h"

#include "engine/core/Checked.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game::checked {

Gameplay_Script_Handler* controller(const engine::Component& owner) {
    return engine::checked::get(owner, Gameplay_Script_Handler::gsh, "mission controller");
}

}  // namespace game::checked
