#pragma once
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Input as the shell sends it. Pointer positions are in the reference canvas, origin at the
// bottom left (as the interface lays out): 720 high and 1280 wide, or as wide as a wider
// screen's shape once the shell says so (Screen, its width in `value`).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Control, Screen };
    Type type = Type::PointerDown;
    int pointer = 0;
    glm::vec2 position{0.0f};
    std::string name;    // key name ("W", "Space", "Escape", ...) or control name
    float value = 0.0f;  // control value
};

// Keys and driving controls as the behaviours read them this frame.
class Input {
public:
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    // Frame step 2: keys and controls take effect; pointer events stay for the interface.
    void apply();
    void endFrame();

    bool key(const std::string& name) const { return held_.count(name) > 0; }
    bool keyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool keyUp(const std::string& name) const { return up_.count(name) > 0; }
    // The back key (Escape on desktop) went down this frame.
    bool backDown() const { return keyDown("Escape"); }
    // -1..1 from WASD or the arrows.
    float axis(const std::string& name) const;
    // Driving controls ("throttle", "brake", "steer") set by the shell or on-screen buttons.
    float control(const std::string& name) const;
    void setControl(const std::string& name, float value) { controls_[name] = value; }
    const std::map<std::string, float>& controls() const { return controls_; }

    const std::vector<InputEvent>& pointerEvents() const { return pointer_; }

    // The reference canvas the interface lays out in: the screen's shape at a height of 720,
    // no narrower than 1280 (narrower screens show it letterboxed).
    static constexpr float kCanvasHeight = 720.0f;
    static constexpr float kNarrowestCanvas = 1280.0f;
    static constexpr float kWidestCanvas = 4 * kCanvasHeight;
    glm::vec2 canvas() const { return {canvasWidth_, kCanvasHeight}; }

private:
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> pointer_;
    std::set<std::string> held_, down_, up_;
    std::map<std::string, float> controls_;
    float canvasWidth_ = kNarrowestCanvas;
};

}  // namespace engine
