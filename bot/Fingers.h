#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string_view>

namespace engine {
class Host;
}  // namespace engine

namespace bot {

// The bot's hands on the screen: taps, held presses and the walking stick, all sent to the
// host as pointer events at points of the reference canvas, as a person's fingers would be.
class Fingers {
public:
    // One finger per use, so a held button and the stick never share a pointer.
    enum Finger { Tap = 0, Stick = 1, Hold = 2, Drag = 3 };

    explicit Fingers(engine::Host& host) : host_(host) {}

    // Down and up at a point, within the next frame.
    void tap(glm::vec2 at);
    // Down at the point (once) and kept there until released.
    void hold(Finger finger, glm::vec2 at);
    // Down at a point and moved to another, kept down.
    void press(Finger finger, glm::vec2 down, glm::vec2 to);
    void release(Finger finger);
    bool down(Finger finger) const { return held_.count(finger) > 0; }

    // The joystick drawn at `path` pushed by `value` (length up to 1) of its radius; zero
    // lifts the finger.
    void stick(std::string_view path, glm::vec2 value);

private:
    engine::Host& host_;
    std::map<int, glm::vec2> held_;  // finger -> where it is
    uint64_t stickDown_ = 0;         // the frame the stick finger went down
};

}  // namespace bot
