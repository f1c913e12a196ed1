#pragma once
#include <glm/glm.hpp>
#include <map>

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace bot {

// The bot's hands on the screen: taps, held presses and the walking stick, all sent to the
// host as pointer events at widget centres, as a person's fingers would be.
class Fingers {
public:
    // One finger per use, so a held button and the stick never share a pointer.
    enum Finger { Tap = 0, Stick = 1, Hold = 2, Drag = 3 };

    explicit Fingers(engine::Host& host) : host_(host) {}

    // Down and up at the widget's centre, within the next frame.
    void tap(const engine::GameObject& widget);
    // Down and up at a point of the screen.
    void tap(glm::vec2 at);
    // Down on the widget (once) and kept there until released.
    void hold(Finger finger, const engine::GameObject& widget);
    // Down at a point and moved to another, kept down.
    void press(Finger finger, glm::vec2 down, glm::vec2 to);
    void release(Finger finger);
    bool down(Finger finger) const { return held_.count(finger) > 0; }

    // The stick pushed by `value` (length up to 1) of its radius; zero lifts the finger.
    void stick(const engine::GameObject& joystick, glm::vec2 value);

private:
    engine::Host& host_;
    std::map<int, glm::vec2> held_;  // finger -> where it is
};

}  // namespace bot
