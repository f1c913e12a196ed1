#include "bot/Fingers.h"

#include "engine/host/Host.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace bot {

void Fingers::tap(const engine::GameObject& widget) { tap(engine::UiSystem::centerOf(widget)); }

void Fingers::tap(glm::vec2 at) {
    host_.pointerDown(Tap, at);
    host_.pointerUp(Tap, at);
}

void Fingers::hold(Finger finger, const engine::GameObject& widget) {
    if (down(finger)) return;
    const glm::vec2 at = engine::UiSystem::centerOf(widget);
    press(finger, at, at);
}

void Fingers::press(Finger finger, glm::vec2 down, glm::vec2 to) {
    auto it = held_.find(finger);
    if (it == held_.end()) {
        host_.pointerDown(finger, down);
        it = held_.emplace(finger, down).first;
    }
    if (it->second != to) host_.pointerMove(finger, to);
    it->second = to;
}

void Fingers::release(Finger finger) {
    auto it = held_.find(finger);
    if (it == held_.end()) return;
    host_.pointerUp(finger, it->second);
    held_.erase(it);
}

void Fingers::stick(const engine::GameObject& joystick, glm::vec2 value) {
    const auto* j = joystick.getComponent<engine::Joystick>();
    if (!j || value == glm::vec2(0.0f)) {
        release(Stick);
        return;
    }
    // A forced release leaves the finger down but the stick dead: lift and press again.
    if (down(Stick) && !j->held()) {
        release(Stick);
        return;
    }
    const glm::vec2 centre = engine::UiSystem::centerOf(joystick);
    press(Stick, centre, centre + value * j->radius);
}

}  // namespace bot
