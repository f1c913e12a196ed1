/*
 * Counts "Player" colliders in and out, so a player made of several counts as inside until the
 * last has left. Each entry shows the object and asks the mission controller to hold the stick;
 * the last exit hides it only if it carries a Button.
 */
#include "game/levelscripts/ButtonHandlerAction.h"

#include "engine/core/Checked.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/mission/MissionEvents.h"

namespace game {

using Self = ButtonHandlerAction;

void Self::describe(engine::Describe<Self>& d) { ENGINE_FIELD(d, ActionButton); }

void Self::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    ++playersInside_;
    engine::checked::setActive(*this, ActionButton, "ActionButton", true);
    if (MissionEvents* mission = missionEvents(*this)) mission->holdStick(*this);
}

void Self::onTriggerExit(engine::Collider& other) {
    // The zero test stops an exit without a counted entry from taking the count to -1, which would
    // spoil the next visit.
    if (other.gameObject().tag != "Player" || playersInside_ == 0) return;
    if (--playersInside_ > 0) return;
    engine::GameObject* offered = ActionButton.get();
    if (offered && offered->getComponent<engine::Button>()) offered->setActive(false);
}

}  // namespace game
