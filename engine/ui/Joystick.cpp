/*
 * Turns one pointer's press and drag into a stick offset; pointer_ names the finger holding the
 * stick, and -1 means free.
 */
#include "engine/ui/Joystick.h"

namespace engine {

void Joystick::describe(Describe<Joystick>& d) {
    ENGINE_FIELD(d, radius);
    ENGINE_FIELD(d, stopMovement);
    ENGINE_METHOD(d, forceRelease);
}

void Joystick::forceRelease() {
    stick_ = glm::vec2(0.0f);
    pointer_ = -1;
}

void Joystick::press(int pointer, glm::vec2 center, glm::vec2 position) {
    if (held()) return;  // the first finger keeps the stick
    pointer_ = pointer;
    drag(pointer, center, position);
}

void Joystick::drag(int pointer, glm::vec2 center, glm::vec2 position) {
    if (pointer != pointer_ || stopMovement) return;
    // Negated so that a not-a-number radius is caught too, before the division.
    if (!(radius > 0.0f)) {
        stick_ = glm::vec2(0.0f);
        return;
    }
    glm::vec2 offset = (position - center) / radius;
    const float length = glm::length(offset);
    // With radius 60, an offset of 120 becomes 2 and is cut to 1.
    stick_ = length > 1.0f ? offset / length : offset;
}

void Joystick::release(int pointer) {
    if (pointer == pointer_) forceRelease();
}

}  // namespace engine
