/*
 * Exercises the interface from the outside: a test builds canvases and widgets in a World, pushes
 * pointer or screen events into its input, runs a frame and then checks what the components
 * report. The fixture's helpers build widgets from centres and sizes, so the coordinates in a test
 * can be worked out by hand on the 1280x720 canvas. Callbacks are observed through click counters
 * or through a probe component that logs calls in order. Layout, hit testing, buttons, sliders,
 * joysticks, shared controls, event triggers, drags and the draw list are covered in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Records what the interface delivers to it.
class UiProbe : public Behaviour {
public:
    ENGINE_TYPE(UiProbe)
    static void describe(Describe<UiProbe>& d) {
        // Registered by name because the bindings made by call() refer to these methods as
        // strings.
        ENGINE_METHOD(d, Take);
        ENGINE_METHOD(d, Ping);
    }
    // std::to_string prints six decimals, so 0.25 is logged as "take 0.250000"; the slider test
    // compares these exact strings.
    void Take(float v) { calls.push_back("take " + std::to_string(v)); }
    void Ping() { calls.push_back("ping"); }

    // Tests that only need the probe as a binding target set this to false, so that pointer events
    // add nothing to the log.
    bool wantsPointer() const override { return wants; }
    void onPointerDown(PointerEvent& e) override { record("down", e); }
    void onPointerUp(PointerEvent& e) override { record("up", e); }
    void onBeginDrag(PointerEvent& e) override { record("begin", e); }
    void onDrag(PointerEvent& e) override { record("drag", e); }
    void onEndDrag(PointerEvent& e) override { record("end", e); }

    void record(const char* what, const PointerEvent& e) {
        calls.push_back(what);
        // Copied, so a test can still read the final event after the frame that delivered it has
        // ended.
        last = e;
    }
    bool wants = true;
    std::vector<std::string> calls;
    PointerEvent last;
};

// Answers each lookup with null, which is enough here because load() is only used for plain
// numbers.
class NoContext : public LoadContext {
public:
    GameObject* object(const std::string&) override { return nullptr; }
    Template* templ(const std::string&) override { return nullptr; }
    Material* material(const std::string&) override { return nullptr; }
};

// Sets a registered field from JSON, as a scene file would.
void load(Component& c, const char* field, const nlohmann::json& value) {
    NoContext context;
    std::string error;
    // A failed ASSERT returns from load() only, not from the calling test, which then runs on with
    // the field unset. The field name must be a registered one, as the lookup result is used
    // directly.
    ASSERT_TRUE(c.type().field(field)->set(c, value, context, error)) << error;
}

// The method must be registered in UiProbe::describe, and the target object must carry a UiProbe.
Binding call(GameObject& target, const char* method) {
    Binding b;
    b.target = &target;
    b.component = "UiProbe";
    b.member = method;
    return b;
}

class UiTest : public ::testing::Test {
protected:
    // The canvas object gets no RectTransform; the layout tests show its children being placed
    // against the full 1280x720.
    GameObject* canvas(int sortOrder = 0) {
        GameObject* o = world.createObject("Canvas");
        o->addComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // A widget centred at `center` with the given size, anchored at its parent's bottom left.
    GameObject* widget(GameObject* parent, const char* name, glm::vec2 center, glm::vec2 size) {
        GameObject* o = world.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors at the parent's bottom left and the pivot left at its default, pos is
        // the widget's centre measured from that corner. Tests that want another anchor overwrite
        // it afterwards.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pos = center;
        rt->size = size;
        return o;
    }
    // A 100x100 button, so one centred at (100, 100) covers 50 to 150 on both axes. The counter is
    // held by pointer and must outlive the last tap; its listener is the first one added, so it
    // runs before those a test adds later.
    GameObject* button(GameObject* parent, const char* name, glm::vec2 center, int* clicks) {
        GameObject* o = widget(parent, name, center, {100, 100});
        o->addComponent<Image>();
        o->addComponent<Button>()->addListener([clicks] { ++*clicks; });
        return o;
    }
    void push(InputEvent::Type type, glm::vec2 at, int pointer = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pointer = pointer;
        world.input().push(e);
    }
    void down(glm::vec2 at, int pointer = 0) { push(InputEvent::Type::PointerDown, at, pointer); }
    void move(glm::vec2 at, int pointer = 0) { push(InputEvent::Type::PointerMove, at, pointer); }
    void up(glm::vec2 at, int pointer = 0) { push(InputEvent::Type::PointerUp, at, pointer); }
    // Press and release go into the same frame, so a whole click is handled by the time this
    // returns.
    void tap(glm::vec2 at) {
        down(at);
        up(at);
        frame();
    }
    void frame() { world.frame(1.0f / 60.0f); }
    UiSystem& ui() { return world.system<UiSystem>(); }

    World world;
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotsAndParents) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;
    };
    // On each axis the anchors pick a span of the parent, size is added to that span's length, and
    // pos moves the pivot. In the last case x spans 0 to 1280 and -100 leaves 1180, centred as 50
    // to 1230; y starts at 0 + 10 and is 80 high, giving 10 to 90.
    const Case cases[] = {
        // point anchor at the centre, centred pivot
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{590, 335}, {690, 385}}},
        // bottom-left pivot at the centre, moved
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {{650, 380}, {750, 430}}},
        // top-right corner anchor, top-right pivot
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {{1175, 665}, {1275, 715}}},
        // full stretch, grown by 20 on each side
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {{-20, -20}, {1300, 740}}},
        // bottom bar: stretched in x, fixed height, pivot at the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 80}, {{50, 10}, {1230, 90}}},
    };
    GameObject* root = canvas();
    for (const Case& c : cases) {
        GameObject* o = world.createObject("W", root);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->pos = c.pos;
        rt->size = c.size;
        EXPECT_EQ(UiSystem::rectOf(*o), c.expected) << "case " << (&c - cases);
    }

    // Nested: a child stretched over the right half of a 200x100 panel at (100, 100).
    GameObject* panel = widget(root, "Panel", {200, 150}, {200, 100});
    GameObject* half = world.createObject("Half", panel);
    auto* rt = half->addComponent<RectTransform>();
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {1, 1};
    rt->size = {0, 0};
    // The panel covers (100, 100) to (300, 200), so anchors from 0.5 to 1 in x give 200 to 300,
    // and a zero size adds nothing to the span.
    EXPECT_EQ(UiSystem::rectOf(*half), (Rect{{200, 100}, {300, 200}}));
    // Without a rect transform an object fills its parent.
    GameObject* bare = world.createObject("Bare", half);
    EXPECT_EQ(UiSystem::rectOf(*bare), UiSystem::rectOf(*half));
    EXPECT_EQ(UiSystem::centerOf(*half), glm::vec2(250, 150));
}

// A wider screen widens the canvas: what is anchored to an edge stays at that edge and
// takes presses there; what is centred stays centred. The shell cannot make it narrower than
// 1280 or absurdly wide.
TEST_F(UiTest, AWiderScreenKeepsEdgeAnchoredWidgetsAtTheirEdges) {
    GameObject* root = canvas();
    int clicks = 0;
    GameObject* corner = button(root, "Corner", {-60, 60}, &clicks);
    auto* rt = corner->getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};
    GameObject* middle = widget(root, "Middle", {0, 0}, {100, 100});
    middle->getComponent<RectTransform>()->anchorMin = middle->getComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};

    const auto screen = [&](float width) {
        InputEvent e;
        e.type = InputEvent::Type::Screen;
        e.value = width;
        world.input().push(e);
        frame();
    };
    screen(1688);
    // The corner's centre is 60 left of the right edge: 1688 - 60 = 1628, and 50 to either side
    // gives 1578 to 1678.
    EXPECT_EQ(UiSystem::rectOf(*corner), (Rect{{1578, 10}, {1678, 110}}));
    EXPECT_EQ(UiSystem::centerOf(*middle), glm::vec2(844, 360));
    tap({1628, 60});
    EXPECT_EQ(clicks, 1);
    tap({1220, 60});  // where it stood on a 1280 canvas
    EXPECT_EQ(clicks, 1);

    for (float bad : {800.0f, -1.0f, std::nanf("")}) {
        screen(bad);
        // The canvas was 1688 wide before the loop, so reading 1280 shows that an unusable width
        // falls back to the minimum instead of leaving the previous width in place.
        EXPECT_EQ(world.input().canvas(), glm::vec2(1280, 720)) << bad;
    }
    screen(100000);
    EXPECT_EQ(world.input().canvas(), glm::vec2(2880, 720));
}

TEST_F(UiTest, TopmostRaycastTargetTakesThePress) {
    int under = 0, over = 0, front = 0;
    GameObject* back = canvas(0);
    GameObject* top = canvas(5);
    GameObject* a = button(back, "Under", {100, 100}, &under);
    GameObject* b = button(back, "Over", {150, 100}, &over);  // later sibling: on top of Under
    button(top, "Front", {300, 100}, &front);

    tap({120, 100});  // where Under and Over overlap
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    // Under covers x from 50 to 150 and Over from 100 to 200, so at x = 60 only Under is hit.
    EXPECT_EQ(ui().widgetAt({60, 100}), a);

    // A higher sort order wins whatever the creation order.
    widget(back, "Cover", {300, 100}, {100, 100})->addComponent<Image>();
    tap({300, 100});
    EXPECT_EQ(front, 1);

    // Inactive objects and disabled canvases let the press fall through.
    b->setActive(false);
    tap({120, 100});
    EXPECT_EQ(under, 1);
    top->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui().widgetAt({300, 100})->name, "Cover");

    // Text is no raycast target; a plain image blocks without acting.
    GameObject* label = widget(back, "Label", {100, 100}, {100, 100});
    label->addComponent<Text>()->text = "hello";
    // Over is inactive by now, so the label is the only thing above Under, and the press goes
    // through it.
    tap({100, 100});
    EXPECT_EQ(under, 2);
    GameObject* shade = widget(back, "Shade", {100, 100}, {100, 100});
    shade->addComponent<Image>();
    tap({100, 100});
    EXPECT_EQ(under, 2);
    shade->getComponent<Image>()->raycastTarget = false;
    tap({100, 100});
    EXPECT_EQ(under, 3);
}

// The two buttons cover the same square, so a click on Under would mean the disabled button had
// let the press through.
TEST_F(UiTest, NonInteractableButtonBlocksAndDoesNotClick) {
    int under = 0, over = 0;
    GameObject* root = canvas();
    button(root, "Under", {100, 100}, &under);
    GameObject* b = button(root, "Over", {100, 100}, &over);
    b->getComponent<Button>()->interactable = false;
    tap({100, 100});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(ui().widgetAt({100, 100}), b);
}

TEST_F(UiTest, ClickNeedsReleaseOnTheSameInteractableButton) {
    int a = 0, b = 0;
    GameObject* root = canvas();
    GameObject* first = button(root, "A", {100, 100}, &a);
    button(root, "B", {300, 100}, &b);
    // A child picture (a lock marker) passes its presses to the button.
    widget(first, "Lock", {20, 20}, {30, 30})->addComponent<Image>();

    down({100, 100});
    up({300, 100});
    frame();
    // The press began on A and ended on B, so neither may click.
    EXPECT_EQ(a + b, 0);

    // Leaving the button during the press does not cancel the click; only the place of the release
    // counts.
    down({100, 100});
    move({300, 100});
    move({110, 100});
    up({110, 100});
    frame();
    EXPECT_EQ(a, 1);

    // The lock is centred 20 in from A's bottom left corner (50, 50), so this taps (70, 70),
    // inside both the picture and the button.
    tap(UiSystem::centerOf(*first->child(0)));
    EXPECT_EQ(a, 2);

    down({100, 100});
    // The press is delivered while the button is still interactable, so the missing click below
    // shows that the flag is checked at release.
    frame();
    first->getComponent<Button>()->interactable = false;
    up({100, 100});
    frame();
    EXPECT_EQ(a, 2);
}

TEST_F(UiTest, ButtonRunsSceneBindingsThenListeners) {
    GameObject* root = canvas();
    auto* probe = root->addComponent<UiProbe>();
    probe->wants = false;
    int clicks = 0;
    GameObject* b = button(root, "B", {100, 100}, &clicks);
    b->getComponent<Button>()->onClick.push_back(call(*root, "Ping"));
    b->getComponent<Button>()->addListener([&] { probe->calls.push_back("listener"); });
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    // Button::click runs onClick before its listeners, so the scene's "ping" comes first although
    // both were added before the tap.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "listener"}));
}

TEST_F(UiTest, SliderClampsAndReportsChanges) {
    GameObject* root = canvas();
    auto* probe = root->addComponent<UiProbe>();
    GameObject* o = widget(root, "Slider", {200, 100}, {200, 20});  // x from 100 to 300
    auto* slider = o->addComponent<Slider>();
    slider->onValueChanged.push_back(call(*root, "Take"));

    slider->setValue(2.0f);
    slider->setValue(1.5f);  // still 1 after clamping: no call
    slider->setValue(-1.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->setValueWithoutNotify(0.5f);
    EXPECT_EQ(slider->value(), 0.5f);
    // Two entries for four calls: the repeated 1 is dropped after clamping, and
    // setValueWithoutNotify stays silent.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"take 1.000000", "take 0.000000"}));

    // A press sets the value from x, a drag follows it, beyond the ends it clamps.
    probe->calls.clear();
    down({150, 100});
    move({400, 100});
    up({400, 100});
    frame();
    // Pressing at 150 on a track from 100 to 300 gives 50 / 200 = 0.25. The release at 400 leaves
    // the value at 1 and so adds no third call.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"take 0.250000", "take 1.000000"}));

    // Out-of-range values from a scene file read clamped, even before the limits are set.
    load(*slider, "value", 7.0);
    // The limit is still 1 when 7 is loaded. Reading 5 afterwards shows that the loaded number is
    // kept as it is and clamped on reading; clamping at load would have left 1.
    load(*slider, "maxValue", 5.0);
    EXPECT_EQ(slider->value(), 5.0f);
    slider->interactable = false;
    // The left end of the track, where an interactable slider would drop to its minimum.
    tap({100, 100});
    EXPECT_EQ(slider->value(), 5.0f);
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    Image* image = widget(canvas(), "Ring", {100, 100}, {50, 50})->addComponent<Image>();
    image->setFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(-0.5f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    load(*image, "fillAmount", 3.0);
    EXPECT_EQ(image->fillAmount(), 1.0f);

    // Adding 0.005 from 0 lands on exactly 1 at the 201st step.
    image->setFillAmount(0.0f);
    int steps = 0;
    // Rounding leaves the sum just under 1 after 200 additions, and the next one is clamped to 1.
    // The limit of 1000 ends the loop if the amount ever stops growing.
    while (image->fillAmount() < 1.0f && steps < 1000) {
        image->setFillAmount(image->fillAmount() + 0.005f);
        ++steps;
    }
    EXPECT_EQ(steps, 201);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UiTest, JoystickFollowsDragUntilStoppedOrReleased) {
    GameObject* root = canvas();
    auto* stick = widget(root, "Stick", {200, 200}, {200, 200})->addComponent<Joystick>();
    stick->radius = 50.0f;

    down({225, 200});
    frame();
    // The press is 25 right of the centre and the radius is 50, so the value is 0.5.
    EXPECT_EQ(stick->value(), glm::vec2(0.5f, 0.0f));
    move({200, 300});  // beyond the radius: unit length
    frame();
    EXPECT_EQ(stick->value(), glm::vec2(0.0f, 1.0f));

    stick->stopMovement = true;
    // Stopping makes the value read as zero but does not erase it: the last direction is back once
    // the flag is cleared below.
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
    move({150, 200});
    frame();
    stick->stopMovement = false;
    EXPECT_EQ(stick->value(), glm::vec2(0.0f, 1.0f)) << "drags while stopped are ignored";

    stick->forceRelease();
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
    move({250, 200});
    frame();
    EXPECT_EQ(stick->value(), glm::vec2(0.0f)) << "the forced-off drag no longer moves it";
    up({250, 200});
    frame();

    // After a forced release it takes a new press to move the stick; 25 above the centre gives 0.5
    // in y.
    down({200, 225});
    frame();
    EXPECT_EQ(stick->value(), glm::vec2(0.0f, 0.5f));
    up({200, 225});
    frame();
    EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

TEST_F(UiTest, PointersWorkIndependently) {
    GameObject* root = canvas();
    auto* stick = widget(root, "Stick", {200, 200}, {200, 200})->addComponent<Joystick>();
    int clicks = 0;
    button(root, "Fire", {1000, 200}, &clicks);
    auto* gas = widget(root, "Gas", {1200, 100}, {80, 80})->addComponent<ControlButton>();
    gas->control = "throttle";

    // Three pointers press in the same frame, and each must stay with the widget it pressed until
    // that same pointer is released.
    down({260, 200}, 0);
    down({1200, 100}, 1);
    down({1000, 200}, 2);
    frame();
    EXPECT_EQ(world.input().control("throttle"), 1.0f);
    up({1000, 200}, 2);
    move({200, 140}, 0);
    frame();
    EXPECT_EQ(clicks, 1);
    // The drag ends 60 below the centre, past the radius of 50, so it is cut to length 1.
    EXPECT_EQ(stick->value(), glm::vec2(0.0f, -1.0f));
    EXPECT_EQ(world.input().control("throttle"), 1.0f);
    up({1200, 100}, 1);
    frame();
    EXPECT_EQ(world.input().control("throttle"), 0.0f);
    EXPECT_TRUE(stick->held());
}

TEST_F(UiTest, ControlButtonsShareASteeringControl) {
    GameObject* root = canvas();
    auto* left = widget(root, "Left", {100, 100}, {80, 80})->addComponent<ControlButton>();
    auto* right = widget(root, "Right", {300, 100}, {80, 80})->addComponent<ControlButton>();
    left->control = right->control = "steer";
    left->value = -1.0f;

    down({100, 100}, 0);
    down({300, 100}, 1);
    up({100, 100}, 0);
    frame();
    // Left set -1 and right then set 1. On release left finds 1 instead of its own -1, so it
    // leaves the control alone.
    EXPECT_EQ(world.input().control("steer"), 1.0f) << "releasing left keeps the later right";
    right->gameObject().setActive(false);
    // No frame is needed: deactivating runs onDisable, which finds the control at right's own
    // value and sets it to 0 at once.
    EXPECT_EQ(world.input().control("steer"), 0.0f) << "hidden while held lets go";
}

TEST_F(UiTest, EventTriggerRunsBindingsAndEntriesAddedAtRunTime) {
    GameObject* root = canvas();
    auto* probe = root->addComponent<UiProbe>();
    probe->wants = false;
    GameObject* pad = widget(root, "Pad", {100, 100}, {100, 100});
    auto* trigger = pad->addComponent<EventTrigger>();
    trigger->pointerDown.push_back(call(*root, "Ping"));
    bool held = false;
    trigger->addEntry(EventTrigger::Type::PointerDown, [&](PointerEvent& e) {
        held = true;
        // The event names the pad itself, although the binding above calls a method on the root.
        EXPECT_EQ(e.target, pad);
    });
    trigger->addEntry(EventTrigger::Type::PointerUp, [&](PointerEvent&) { held = false; });

    down({100, 100});
    frame();
    EXPECT_TRUE(held);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"ping"});
    up({500, 500});  // released elsewhere: still the pad's pointer up
    frame();
    EXPECT_FALSE(held);
}

TEST_F(UiTest, DragEventsReachTheBehaviour) {
    GameObject* root = canvas();
    GameObject* area = widget(root, "Area", {400, 300}, {400, 300});
    auto* probe = area->addComponent<UiProbe>();
    widget(area, "Picture", {200, 150}, {50, 50})->addComponent<Image>();  // presses on it reach the area

    down({400, 300});
    move({410, 305});
    move({430, 305});
    move({430, 305});  // no movement: no drag
    up({430, 305});
    frame();
    // The first move gives both "begin" and "drag", and on release "up" comes before "end".
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(probe->last.pressPosition, glm::vec2(400, 300));
    EXPECT_EQ(probe->last.target, area);

    probe->calls.clear();
    down({400, 300});
    move({420, 300});
    frame();
    EXPECT_EQ(probe->last.delta, glm::vec2(20, 0));
    probe->wants = false;  // nothing else on the area takes pointers: the picture blocks alone
    up({420, 300});
    down({400, 300});
    frame();
    // The press taken before the probe stopped wanting pointers still gets its "up" and "end"; the
    // new press at the same spot adds no second "down".
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(UiTest, VisibleWidgetsComeInDrawOrderWithWhatToDraw) {
    // The top canvas is created first on purpose, so the order checked below can only come from
    // sortOrder.
    GameObject* top = canvas(1);
    GameObject* back = canvas(0);
    GameObject* icon = widget(top, "Icon", {100, 100}, {50, 50});
    auto* image = icon->addComponent<Image>();
    image->sprite.name = "lock";
    image->overrideSprite.name = "tick";
    image->imageType = "filled";
    image->setFillAmount(0.5f);
    icon->addComponent<Button>()->interactable = false;
    icon->addComponent<Outline>();
    auto* text = widget(back, "Caption", {100, 100}, {50, 50})->addComponent<Text>();
    text->text = "Play";
    widget(back, "Hidden", {100, 100}, {50, 50})->addComponent<Image>()->setEnabled(false);

    const auto views = ui().visibleWidgets();
    // The disabled image is left out, and the icon gives a single view that combines its image,
    // button and outline.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].kind, WidgetView::Kind::Text);
    EXPECT_EQ(views[0].text, "Play");
    EXPECT_EQ(views[1].kind, WidgetView::Kind::Image);
    // The override sprite replaces the image's own "lock".
    EXPECT_EQ(views[1].sprite, "tick");
    EXPECT_TRUE(views[1].filled);
    EXPECT_EQ(views[1].fill, 0.5f);
    EXPECT_FALSE(views[1].interactable);
    EXPECT_TRUE(views[1].outline);
    EXPECT_EQ(views[1].rect, (Rect{{75, 75}, {125, 125}}));
}

}  // namespace
}  // namespace engine
