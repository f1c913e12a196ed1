/*
 * Passes a "Player" contact to the mission controller as a failed level, and does nothing without
 * a controller.
 */
#include "game/levelscripts/WaterTrigger.h"

#include "engine/physics/Collider.h"
#include "game/mission/MissionEvents.h"

namespace game {

void WaterTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (MissionEvents* mission = missionEvents(*this)) mission->levelFailed();
}

}  // namespace game
