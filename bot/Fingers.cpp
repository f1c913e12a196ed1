/*
 * Turns taps, holds and stick pushes into pointer events on the host. held_ remembers where each
 * pressed finger is, so a finger goes down once, moves only when its point changes and lifts where
 * it last was; tap sends its pair of events without that record.
 */
#include "bot/Fingers.h"

#include "bot/Look.h"
#include "engine/host/Host.h"

namespace bot {

void Fingers::tap(glm::vec2 at) {
    host_.pointerDown(Tap, at);
    host_.pointerUp(Tap, at);
}

void Fingers::hold(Finger finger, glm::vec2 at) {
    if (down(finger)) return;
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

void Fingers::stick(std::string_view path, glm::vec2 value) {
    const engine::Snapshot::Widget* joystick = Look(host_).widget(path, engine::WidgetView::Kind::Joystick);
    if (!joystick || value == glm::vec2(0.0f)) {
        release(Stick);
        return;
    }
    // A forced release leaves the finger down but the knob back in the middle: lift and
    // press again.
    if (down(Stick) && host_.frames() > stickDown_ + 2 && joystick->stick == glm::vec2(0.0f)) {
        // The knob gets two frames to follow a fresh press before a centred one counts as a forced
        // release. The next call presses again.
        release(Stick);
        return;
    }
    if (!down(Stick)) stickDown_ = host_.frames();
    const glm::vec2 centre = joystick->rect.center();
    press(Stick, centre, centre + value * joystick->radius);
}

}  // namespace bot
