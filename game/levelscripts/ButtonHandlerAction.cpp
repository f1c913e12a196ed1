#include "game/levelscripts/ButtonHandlerAction.h"

#include "engine/core/Checked.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

using Self = ButtonHandlerAction;

void Self::describe(engine::Describe<Self>& d) { ENGINE_FIELD(d, ActionButton); }

void Self::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    ++playersInside_;
    engine::checked::setActive(*this, ActionButton, "ActionButton", true);
    auto* controller = Gameplay_Script_Handler::running(*this);
    auto* stick =
        controller ? engine::checked::get(*this, controller->joystick, "joystick on the mission controller") : nullptr;
    if (!stick) return;
    stick->forceRelease();
    stick->stopMovement = true;
    if (engine::GameObject* holder = stick->gameObject().parent()) holder->setActive(false);
    else engine::checked::gap(*this, "parent above the joystick");
}

void Self::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag != "Player" || playersInside_ == 0) return;
    if (--playersInside_ > 0) return;
    engine::GameObject* offered = ActionButton.get();
    if (offered && offered->getComponent<engine::Button>()) offered->setActive(false);
}

}  // namespace game
