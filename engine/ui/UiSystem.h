#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// One thing the renderer draws, in draw order (later on top). Strings view the widget's own
// data: copy them before game code runs again. Only the fields of the view's kind matter.
struct WidgetView {
    enum class Kind {
        Image,       // sprite (the override when set) tinted by colour; fill when filled
        Text,        // text, fontSize, alignment in colour
        Slider,      // a track with its fill and knob at value (0..1 from the left)
        InputField,  // a text box showing text
        Joystick     // a base with its knob at stick (-1..1) times radius from the centre
    };
    Kind kind = Kind::Image;
    const GameObject* object = nullptr;  // for names and paths
    Rect rect;                           // reference canvas, origin bottom left
    glm::vec4 colour{1.0f};
    std::string_view sprite;
    bool filled = false;
    std::string_view fillMethod;  // "horizontal", "vertical" or "radial"
    float fill = 1.0f;
    std::string_view text;
    int fontSize = 0;  // 0: the renderer's default
    std::string_view alignment;
    float value = 0.0f;
    glm::vec2 stick{0.0f};
    float radius = 0.0f;
    bool interactable = true;  // false: a button or slider on the object ignores the player
    bool outline = false;
    glm::vec4 outlineColour{0.0f};
    glm::vec2 outlineDistance{0.0f};
};

// The interface: layout, drawing order and pointer input.
//
// Draw order: canvases by sortOrder (then by the order they were first enabled), each
// drawn depth-first in child order. A press goes to the topmost raycast target under the
// pointer: an image with raycastTarget, or an object that takes pointer events (a button,
// interactable or not, a slider, input field, event trigger, joystick, control button, or a
// behaviour whose wantsPointer() is true). The press then belongs to the nearest object at
// or above the hit that takes pointer events; when there is none (a plain image), the press
// is blocked and goes nowhere. Moves and the release of that pointer go to the same object.
class UiSystem : public System {
public:
    explicit UiSystem(World& world);

    void applyInput() override;

    // The rectangle of an object in the reference canvas, through its parents. An object
    // with a canvas fills the reference canvas; one without a rect transform fills its
    // parent.
    // The whole reference canvas, as wide as the shell's screen (Input::canvas()).
    static Rect canvasRect(const World& world);
    static Rect rectOf(const GameObject& object);
    static glm::vec2 centerOf(const GameObject& object) { return rectOf(object).center(); }

    // The object a press at this point would go to (the blocking image when nothing under
    // it takes pointer events), or null.
    GameObject* widgetAt(glm::vec2 point);

    // What to draw this frame, in draw order; `out` is cleared and refilled.
    void visibleWidgets(std::vector<WidgetView>& out);
    std::vector<WidgetView> visibleWidgets();

    // Called by Canvas when it becomes active and enabled.
    void addCanvas(Canvas& canvas);

private:
    struct Placed {
        GameObject* object;
        Rect rect;
    };
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t order;
    };
    struct Press {
        int pointer;
        Ref<GameObject> target;
        glm::vec2 pressPosition;
        glm::vec2 last;
        bool dragging;
    };

    void collect();
    void place(GameObject& object, const Rect& rect);
    const Placed* hitAt(glm::vec2 point);
    GameObject* pressTargetAt(glm::vec2 point);

    void pointerDown(int pointer, glm::vec2 position);
    void pointerMove(int pointer, glm::vec2 position);
    void pointerUp(int pointer, glm::vec2 position, bool mayClick);
    Press* pressOf(int pointer);
    PointerEvent eventFor(const Press& press, glm::vec2 position) const;

    void addViews(const Placed& placed, std::vector<WidgetView>& out) const;

    World& world_;
    std::vector<CanvasEntry> canvases_;
    uint64_t nextCanvasOrder_ = 0;
    std::vector<Placed> placed_;  // draw order, rebuilt when needed
    std::vector<Press> presses_;
};

}  // namespace engine
