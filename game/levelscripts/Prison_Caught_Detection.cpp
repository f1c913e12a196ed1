/*
 * Sorts contacts by tag: "Player" entering or leaving switches the shoot button, while "Thief"
 * entering reports a failed level to the mission controller. Other tags only leave a log line on
 * entry.
 */
#include "game/levelscripts/Prison_Caught_Detection.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/mission/MissionEvents.h"

namespace game {

void Prison_Caught_Detection::describe(engine::Describe<Prison_Caught_Detection>& d) { ENGINE_FIELD(d, ShootButton); }

void Prison_Caught_Detection::onTriggerEnter(engine::Collider& other) {
    engine::log("Captured Prison outer");
    const std::string& tag = other.gameObject().tag;
    if (tag == "Player") {
        showShootButton(true);
        engine::log("Captured Prison");
    }
    if (tag != "Thief") return;
    engine::log("Captured Prison");
    // Without a mission controller the thief's entry is only logged.
    if (MissionEvents* mission = missionEvents(*this)) mission->levelFailed();
}

void Prison_Caught_Detection::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag == "Player") showShootButton(false);
}

// The button is optional: with none set, a player contact logs that and changes nothing else.
void Prison_Caught_Detection::showShootButton(bool shown) {
    if (ShootButton) ShootButton->setActive(shown);
    else engine::checked::logOnce(*this, "no ShootButton on '" + gameObject().name + "'");
}

}  // namespace game
