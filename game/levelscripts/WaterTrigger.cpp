/*
 * Compares an entering collider's tag with "Player" and hands a match to the mission controller's
 * level failure, if a controller is found.
 */
#include "game/levelscripts/WaterTrigger.h"

#include "engine/physics/Collider.h"
#include "game/minigames/Checked.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

void WaterTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (auto* controller = checked::controller(*this)) controller->level_fail_dailoug();
}

}  // namespace game
