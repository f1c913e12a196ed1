#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// An on-screen stick: a press on it and the drag that follows move the knob up to `radius`
// canvas units from the rectangle's centre; value() is that offset over the radius.
class Joystick : public Component {
public:
    ENGINE_TYPE(Joystick)
    static void describe(Describe<Joystick>& d);

    float radius = 60.0f;
    // While set, drags are ignored and value() reads zero.
    bool stopMovement = false;

    // -1..1 on each axis, length at most 1; zero when not held or stopped.
    glm::vec2 value() const { return stopMovement ? glm::vec2(0.0f) : stick_; }
    bool held() const { return pointer_ >= 0; }
    // Back to zero, and the current drag no longer moves it.
    void forceRelease();

    // Called by the interface.
    void press(int pointer, glm::vec2 center, glm::vec2 position);
    void drag(int pointer, glm::vec2 center, glm::vec2 position);
    void release(int pointer);

    void onDisable() override { forceRelease(); }

private:
    glm::vec2 stick_{0.0f};
    int pointer_ = -1;
};

}  // namespace engine
