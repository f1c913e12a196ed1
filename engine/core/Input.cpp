/*
 * Turns queued shell events into the key, control, canvas and pointer state read during a frame.
 * apply must run before the readers and endFrame after them, or a press would be seen again in the
 * next frame. Held keys, controls and the canvas width last from frame to frame.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::apply() {
    pointer_.clear();
    for (auto& e : queue_) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                // Only a key not yet held counts as pressed, so auto-repeat makes no new press.
                if (held_.insert(e.name).second) down_.insert(e.name);
                break;
            case InputEvent::Type::KeyUp:
                // A press and release in one batch leave keyDown and keyUp true but key false.
                if (held_.erase(e.name)) up_.insert(e.name);
                break;
            case InputEvent::Type::Control: controls_[e.name] = e.value; break;
            case InputEvent::Type::Screen:
                // Whatever a shell sends, the layout stays sane (NaN falls to the narrowest).
                canvasWidth_ = e.value >= kNarrowestCanvas ? std::min(e.value, kWidestCanvas) : kNarrowestCanvas;
                break;
            default: pointer_.push_back(std::move(e));
        }
    }
    queue_.clear();
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
}

float Input::axis(const std::string& name) const {
    // Opposite keys cancel to 0, and A with Left still gives -1.
    auto pair = [this](const char* neg, const char* neg2, const char* pos, const char* pos2) {
        float v = 0.0f;
        if (key(neg) || key(neg2)) v -= 1.0f;
        if (key(pos) || key(pos2)) v += 1.0f;
        return v;
    };
    if (name == "Horizontal") return pair("A", "Left", "D", "Right");
    if (name == "Vertical") return pair("S", "Down", "W", "Up");
    return 0.0f;
}

float Input::control(const std::string& name) const {
    auto it = controls_.find(name);
    // A control that was never set reads 0.
    return it == controls_.end() ? 0.0f : it->second;
}

}  // namespace engine
