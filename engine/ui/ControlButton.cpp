#include "engine/ui/ControlButton.h"

#include "engine/core/World.h"

namespace engine {

void ControlButton::describe(Describe<ControlButton>& d) {
    ENGINE_FIELD(d, control);
    ENGINE_FIELD(d, value);
}

void ControlButton::press(int pointer) {
    if (held()) return;
    pointer_ = pointer;
    world().input().setControl(control, value);
}

void ControlButton::release(int pointer) {
    if (pointer == pointer_) letGo();
}

void ControlButton::onDisable() {
    if (held()) letGo();
}

void ControlButton::letGo() {
    pointer_ = -1;
    // Left and right share "steer": releasing one must not cancel the other held since.
    Input& input = world().input();
    if (input.control(control) == value) input.setControl(control, 0.0f);
}

}  // namespace engine
