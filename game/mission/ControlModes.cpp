/*
 * Switches the controller's scene objects between driving and walking and shows or hides the HUD
 * groups; each call writes its states outright, so repeating it changes nothing further.
 */
#include "game/mission/ControlModes.h"

#include "engine/core/Checked.h"
#include "engine/ui/Joystick.h"

namespace game {

using engine::checked::setActive;

void ControlModes::stopStick(bool stopped) {
    if (f_.joystick) f_.joystick->stopMovement = stopped;
}

void ControlModes::driving() {
    stopStick(true);
    setActive(f_.vehicleControls, true);
    setActive(f_.thirdPersonControl, false);
}

void ControlModes::walking() {
    // Of the calls here, this is the one that lets the stick move again.
    stopStick(false);
    setActive(f_.vehicleControls, false);
    setActive(f_.thirdPersonControl, true);
}

void ControlModes::freeze() {
    stopStick(true);
    setActive(f_.gp_3, false);
}

void ControlModes::unfreeze() {
    if (f_.thirdPersonControl) stopStick(true);
    setActive(f_.gp_3, false);
}

void ControlModes::showGroups(bool shown) {
    setActive(f_.gp_1, shown);
    setActive(f_.gp_2, shown);
    setActive(f_.gp_3, shown);
}

void ControlModes::hideButtons() { showGroups(false); }

void ControlModes::showButtons() { showGroups(true); }

}  // namespace game
