/*
 * Lays out the active widgets, sends pointer presses to them and lists what to draw. Hit tests and
 * visibleWidgets both begin with collect(), which rebuilds placed_ from the canvases, so a press
 * is judged by the same order the player sees. applyInput feeds pointerDown, pointerMove and
 * pointerUp, which keep one Press for each held pointer and pass events to the target's components
 * through dispatch. Callbacks may destroy or switch off objects, so a press holds its target by
 * Ref and pointerUp reads that Ref again between its steps.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The first active and enabled component of type T on the object.
template <class T>
T* live(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* t = componentCast<T>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

bool hasCanvas(const GameObject& object) { return object.getComponent<Canvas>() != nullptr; }

// Behaviours answer for themselves; engine widgets are recognised by type. A new widget type that
// wants presses needs a line here and, unless pointerUp handles it as it does Button, a branch in
// deliver.
bool takesPointer(const Component& c) {
    if (c.isBehaviour()) return static_cast<const Behaviour&>(c).wantsPointer();
    return componentCast<const Button>(&c) || componentCast<const Slider>(&c) || componentCast<const InputField>(&c) ||
           componentCast<const EventTrigger>(&c) || componentCast<const Joystick>(&c) ||
           componentCast<const ControlButton>(&c);
}

bool takesPointer(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && takesPointer(*c)) return true;
    return false;
}

// An image with raycastTarget off does not make its object transparent to presses when another
// active component there takes them.
bool isRaycastTarget(const GameObject& object) {
    const Image* image = live<Image>(object);
    return (image && image->raycastTarget) || takesPointer(object);
}

// The object a press on `hit` belongs to: it or the nearest ancestor within its canvas that
// takes pointer events.
GameObject* pointerOwner(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (takesPointer(*o)) return o;
        // The canvas object itself has been asked by now; stopping here keeps a press inside a
        // nested canvas from reaching the objects above it.
        if (hasCanvas(*o)) break;
    }
    return nullptr;
}

Rect layoutIn(const GameObject& object, const Rect& parent) {
    const auto* rt = object.getComponent<RectTransform>();
    return rt ? rt->layout(parent) : parent;
}

enum class Phase { Down, Drag, Up, EndDrag };

void deliver(Behaviour& b, Phase phase, PointerEvent& e, bool beginDrag) {
    switch (phase) {
        case Phase::Down: b.onPointerDown(e); break;
        case Phase::Drag:
            // The first move of a press gives onBeginDrag and then onDrag for the same event, so
            // what the first sets up is ready for the second.
            if (beginDrag) b.onBeginDrag(e);
            b.onDrag(e);
            break;
        case Phase::Up: b.onPointerUp(e); break;
        case Phase::EndDrag: b.onEndDrag(e); break;
    }
}

// Engine widgets react to some phases only, and EndDrag does nothing for them. Button has no
// branch because its click is decided in pointerUp.
void deliver(Component& c, const Rect& rect, Phase phase, PointerEvent& e) {
    const bool downOrDrag = phase == Phase::Down || phase == Phase::Drag;
    if (auto* trigger = componentCast<EventTrigger>(&c)) {
        if (phase == Phase::Down) trigger->fire(EventTrigger::Type::PointerDown, e);
        if (phase == Phase::Up) trigger->fire(EventTrigger::Type::PointerUp, e);
    } else if (auto* slider = componentCast<Slider>(&c)) {
        const float width = rect.size().x;
        // The position maps linearly across the width: with min.x 100 and width 200, a pointer at
        // 150 gives 0.25. A held pointer may leave the slider, so 350 passes on 1.25. The width
        // test prevents a division by zero.
        if (downOrDrag && slider->interactable && width > 0.0f)
            slider->setNormalizedValue((e.position.x - rect.min.x) / width);
    } else if (auto* stick = componentCast<Joystick>(&c)) {
        if (phase == Phase::Down) stick->press(e.pointer, rect.center(), e.position);
        if (phase == Phase::Drag) stick->drag(e.pointer, rect.center(), e.position);
        if (phase == Phase::Up) stick->release(e.pointer);
    } else if (auto* control = componentCast<ControlButton>(&c)) {
        if (phase == Phase::Down) control->press(e.pointer);
        if (phase == Phase::Up) control->release(e.pointer);
    }
}

// Every active component of the target, in order. By index: a callback may add components.
void dispatch(GameObject& target, Phase phase, PointerEvent& e, bool beginDrag = false) {
    // Measured once, before any callback, so all components of the target work from the same
    // rectangle even if one of them moves it.
    const Rect rect = UiSystem::rectOf(target);
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component& c = *target.components()[i];
        // Asked again for each component, because an earlier callback may have switched this one
        // or the whole object off.
        if (!c.isActiveAndEnabled()) continue;
        if (c.isBehaviour()) deliver(static_cast<Behaviour&>(c), phase, e, beginDrag);
        else deliver(c, rect, phase, e);
    }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}

// A canvas that is enabled again keeps its first entry, and with it its place among canvases of
// equal sortOrder. Entries of destroyed canvases are dropped in collect.
void UiSystem::addCanvas(Canvas& canvas) {
    for (const auto& entry : canvases_)
        if (entry.canvas.get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), nextCanvasOrder_++});
}

// ---- Layout and order -------------------------------------------------------------------

Rect UiSystem::canvasRect(const World& world) { return {glm::vec2(0.0f), world.input().canvas()}; }

// Climbs to the nearest canvas, or to the root when there is none, and lays out downwards as the
// recursion returns. It does not use placed_, so it needs no collect() first and also answers for
// hidden objects.
Rect UiSystem::rectOf(const GameObject& object) {
    if (hasCanvas(object)) return canvasRect(object.world());
    return layoutIn(object, object.parent() ? rectOf(*object.parent()) : canvasRect(object.world()));
}

void UiSystem::collect() {
    // Dead entries must go before the sort, whose comparison dereferences both canvases.
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // Order numbers are unique, so ties in sortOrder settle the same way each time although
        // std::sort is not stable.
        return a.order < b.order;
    });
    placed_.clear();
    for (const auto& entry : canvases_)
        if (entry.canvas->isActiveAndEnabled()) place(entry.canvas->gameObject(), canvasRect(world_));
}

// A parent is stored before its children, so later entries lie on top. Skipping an inactive child
// skips its whole subtree, which is why testing activeSelf is enough on the way down.
void UiSystem::place(GameObject& object, const Rect& rect) {
    placed_.push_back({&object, rect});
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        // A nested canvas is a layer of its own.
        if (child.activeSelf() && !hasCanvas(child)) place(child, layoutIn(child, rect));
    }
}

// Walks placed_ backwards to find the topmost target; the test i-- > 0 ends at index 0 without
// wrapping the unsigned counter. The result points into placed_ and is valid only until the next
// collect().
const UiSystem::Placed* UiSystem::hitAt(glm::vec2 point) {
    collect();
    for (size_t i = placed_.size(); i-- > 0;)
        if (placed_[i].rect.contains(point) && isRaycastTarget(*placed_[i].object)) return &placed_[i];
    return nullptr;
}

// Null covers both empty space and a plain image that blocks the press.
GameObject* UiSystem::pressTargetAt(glm::vec2 point) {
    const Placed* hit = hitAt(point);
    return hit ? pointerOwner(hit->object) : nullptr;
}

GameObject* UiSystem::widgetAt(glm::vec2 point) {
    const Placed* hit = hitAt(point);
    if (!hit) return nullptr;
    GameObject* owner = pointerOwner(hit->object);
    return owner ? owner : hit->object;
}

// ---- Pointer input ----------------------------------------------------------------------

void UiSystem::applyInput() {
    const auto& events = world_.input().pointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        switch (e.type) {
            case InputEvent::Type::PointerDown: pointerDown(e.pointer, e.position); break;
            case InputEvent::Type::PointerMove: pointerMove(e.pointer, e.position); break;
            case InputEvent::Type::PointerUp: pointerUp(e.pointer, e.position, true); break;
            default: break;
        }
    }
}

// The result points into presses_, so adding or erasing a press invalidates it. pointerUp copies
// the press for that reason.
UiSystem::Press* UiSystem::pressOf(int pointer) {
    for (auto& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

PointerEvent UiSystem::eventFor(const Press& press, glm::vec2 position) const {
    PointerEvent e;
    e.pointer = press.pointer;
    e.position = position;
    // Must be computed before last is updated: a move from x 10 to x 14 gives 4. For a new press
    // last equals position, so the delta is zero.
    e.delta = position - press.last;
    e.pressPosition = press.pressPosition;
    e.target = press.target.get();
    return e;
}

void UiSystem::pointerDown(int pointer, glm::vec2 position) {
    // A press whose release never came ends quietly.
    if (pressOf(pointer)) pointerUp(pointer, position, false);
    GameObject* target = pressTargetAt(position);
    // No press is recorded here, so later moves and the release of this pointer are ignored too.
    if (!target) return;
    presses_.push_back({pointer, Ref<GameObject>(target), position, position, false});
    PointerEvent e = eventFor(presses_.back(), position);
    dispatch(*target, Phase::Down, e);
}

void UiSystem::pointerMove(int pointer, glm::vec2 position) {
    Press* press = pressOf(pointer);
    // There is no drag threshold: any change of position starts a drag, while a repeated position
    // is dropped.
    if (!press || position == press->last) return;
    PointerEvent e = eventFor(*press, position);
    const bool begin = !press->dragging;
    // The press is brought up to date before the callbacks run, and also while the target is
    // inactive, so a later delta covers only its own move.
    press->dragging = true;
    press->last = position;
    GameObject* target = press->target.get();
    if (target && target->activeInHierarchy()) dispatch(*target, Phase::Drag, e, begin);
}

// Ends a press in a fixed order: Up, then the click, then EndDrag if the pointer had moved. With
// mayClick false the first and last still go out, but no click.
void UiSystem::pointerUp(int pointer, glm::vec2 position, bool mayClick) {
    Press* found = pressOf(pointer);
    if (!found) return;
    const Press press = *found;
    presses_.erase(presses_.begin() + (found - presses_.data()));
    GameObject* target = press.target.get();
    if (!target || !target->activeInHierarchy()) return;
    // Decided before the Up callbacks can change the layout. Dragging does not rule out a click,
    // as long as the release is over the same target.
    const bool overTarget = mayClick && pressTargetAt(position) == target;
    PointerEvent e = eventFor(press, position);
    dispatch(*target, Phase::Up, e);
    // The callbacks above may have switched things off: look again.
    target = press.target.get();
    Button* button = target && overTarget ? live<Button>(*target) : nullptr;
    if (button && button->interactable) button->click();
    // The click runs game code that may destroy the target, so the Ref is read once more.
    target = press.target.get();
    if (press.dragging && target && target->activeInHierarchy()) dispatch(*target, Phase::EndDrag, e);
}

// ---- Drawing ----------------------------------------------------------------------------

std::vector<WidgetView> UiSystem::visibleWidgets() {
    std::vector<WidgetView> out;
    visibleWidgets(out);
    return out;
}

void UiSystem::visibleWidgets(std::vector<WidgetView>& out) {
    out.clear();
    collect();
    for (const Placed& p : placed_) addViews(p, out);
}

void UiSystem::addViews(const Placed& placed, std::vector<WidgetView>& out) const {
    const GameObject& o = *placed.object;
    WidgetView base;
    base.object = &o;
    base.rect = placed.rect;
    const Button* button = live<Button>(o);
    const Slider* slider = live<Slider>(o);
    // With both a button and a slider on the object, either one can make it non-interactable; with
    // neither it stays true.
    base.interactable = !(button && !button->interactable) && !(slider && !slider->interactable);
    if (const Outline* outline = live<Outline>(o)) {
        base.outline = true;
        base.outlineColour = outline->effectColour;
        base.outlineDistance = outline->effectDistance;
    }
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        WidgetView v = base;
        if (const auto* image = componentCast<const Image>(c.get())) {
            v.kind = WidgetView::Kind::Image;
            v.colour = image->colour;
            v.sprite = image->shownSprite().name;
            v.filled = image->imageType == "filled";
            v.fillMethod = image->fillMethod;
            v.fill = image->fillAmount();
        } else if (const auto* text = componentCast<const Text>(c.get())) {
            v.kind = WidgetView::Kind::Text;
            v.text = text->text;
            v.fontSize = text->fontSize;
            v.colour = text->colour;
            v.alignment = text->alignment;
        } else if (const auto* s = componentCast<const Slider>(c.get())) {
            v.kind = WidgetView::Kind::Slider;
            v.value = s->normalizedValue();
        } else if (const auto* field = componentCast<const InputField>(c.get())) {
            v.kind = WidgetView::Kind::InputField;
            v.text = field->text;
        } else if (const auto* stick = componentCast<const Joystick>(c.get())) {
            v.kind = WidgetView::Kind::Joystick;
            v.stick = stick->value();
            v.radius = stick->radius;
        } else {
            // Components such as Button and Outline get no view of their own; they show only
            // through the fields of base.
            continue;
        }
        out.push_back(v);
    }
}

}  // namespace engine
