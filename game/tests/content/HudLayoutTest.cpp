// The shipped HUD in each control mode, on a 16:9 screen and on wider phones: every control
// a thumb presses is at least 44 CSS pixels on a phone 390 pixels high, no two of them
// overlap, and each stays at its edge of the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

namespace {

using engine::GameObject;
using engine::Rect;

// 44 CSS pixels at 390 / 720 of the reference canvas.
constexpr float kSmallestSide = 44.0f * 720.0f / 390.0f;

// The shown paths are applied before the hidden ones, and an object in neither list is left as it
// stands. Walking needs no entry for MinigunControls, because that group sits under
// DrivingControls and disappears with it.
struct Mode {
    const char* name;
    std::vector<const char*> shown;   // switched on, in order
    std::vector<const char*> hidden;  // switched off
};

// One of the four components is enough, and an object that carries several still counts as a
// single control.
bool pressable(const GameObject& o) {
    return o.getComponent<engine::Button>() || o.getComponent<engine::ControlButton>() ||
           o.getComponent<engine::Joystick>() || o.getComponent<engine::EventTrigger>();
}

// Walks depth first and appends to out, so several roots can be gathered into one list. An
// inactive object cuts off its whole subtree, and since the test is on the hierarchy, a root below
// an inactive parent adds nothing.
void collect(const GameObject& o, std::vector<const GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (pressable(o)) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

// The comparisons are strict, so controls that merely touch pass: spans 0 to 100 and 100 to 200
// share an edge, and 100 < 100 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// One booted scene is taken through three widths times three modes. The size limit works out at 44
// * 720 / 390, about 81.2 canvas units, for both sides of a control.
TEST(HudLayoutTest, ControlsAreThumbSizedAndApartInEveryModeAndScreenShape) {
    game::registerGameTypes();
    engine::Host host;
    engine::HostSettings s;
    s.contentDir = std::string(PRECINCT_SOURCE_DIR) + "/content";
    s.startScene = 2;
    s.openStore = [] { return std::make_unique<engine::Store>(engine::makeMemoryBackend()); };
    ASSERT_TRUE(host.boot(std::move(s)));
    host.frame();
    engine::World& world = engine::HostTesting::world(host);
    const std::vector<const char*> always = {"/HUD/TopBar", "/HUD/Extras", "/HUD/Controls",
                                             "/Levels/Level1/Level1UI/Radio"};
    const std::vector<Mode> modes = {
        {"walking", {"/HUD/Controls/WalkingControls"}, {"/HUD/Controls/DrivingControls"}},
        {"driving", {"/HUD/Controls/DrivingControls"}, {"/HUD/Controls/WalkingControls"}},
        {"minigun",
         {"/HUD/Controls/DrivingControls", "/HUD/Controls/DrivingControls/MinigunControls"},
         {"/HUD/Controls/WalkingControls"}},
    };
    // The canvas stays 720 high and only its width grows: 1280 is 16:9, 1560 is 19.5:9 and 1800 is
    // 22.5:9.
    for (float width : {1280.0f, 1560.0f, 1800.0f}) {
        host.screen(width);
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(mode.name) + " at " + std::to_string(int(width)));
            // Checked before the loops below dereference the same paths, so a renamed object ends
            // the test with its path in the message.
            for (const char* path : always) ASSERT_TRUE(world.find(path)) << path;
            // The radio button lies under this level root, and collect would skip it if the root
            // were off.
            world.find("/Levels/Level1")->setActive(true);
            for (const char* path : always) world.find(path)->setActive(true);
            for (const char* path : mode.shown) world.find(path)->setActive(true);
            for (const char* path : mode.hidden) world.find(path)->setActive(false);
            host.frame();
            std::vector<const GameObject*> controls;
            collect(*world.find("/HUD"), controls);
            collect(*world.find("/Levels/Level1/Level1UI"), controls);
            // Guards against an empty or nearly empty list, with which the loops below would pass
            // without measuring much.
            ASSERT_GE(controls.size(), 3u);
            for (size_t i = 0; i < controls.size(); ++i) {
                const Rect r = engine::UiSystem::rectOf(*controls[i]);
                EXPECT_GE(r.size().x, kSmallestSide) << controls[i]->path();
                EXPECT_GE(r.size().y, kSmallestSide) << controls[i]->path();
                EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= width && r.max.y <= 720) << controls[i]->path();
                // Starting at i + 1 compares a pair once and keeps a control from being compared
                // with itself, which would count as an overlap.
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(r, engine::UiSystem::rectOf(*controls[j])))
                        << controls[i]->path() << " and " << controls[j]->path();
            }
            // Pause in the top right corner, whatever the width.
            const Rect pause = engine::UiSystem::rectOf(*world.find("/HUD/TopBar/Pause"));
            // At width 1800 the right edge has to lie beyond 1760, so a button laid out for a
            // fixed 1280 canvas would fail here.
            EXPECT_GT(pause.max.x, width - 40.0f);
        }
    }
}

// Opens the dialogs one at a time at the host's starting screen size. Buttons are compared only
// within their own dialog, so two dialogs may use the same place.
TEST(HudLayoutTest, DialogButtonsAreThumbSizedAndApart) {
    game::registerGameTypes();
    engine::Host host;
    engine::HostSettings s;
    s.contentDir = std::string(PRECINCT_SOURCE_DIR) + "/content";
    s.startScene = 2;
    s.openStore = [] { return std::make_unique<engine::Store>(engine::makeMemoryBackend()); };
    ASSERT_TRUE(host.boot(std::move(s)));
    host.frame();
    GameObject* dialogs = engine::HostTesting::world(host).find("/Dialogs");
    ASSERT_TRUE(dialogs);
    for (size_t d = 0; d < dialogs->childCount(); ++d) {
        GameObject& dialog = *dialogs->child(d);
        SCOPED_TRACE(dialog.path());
        dialog.setActive(true);
        std::vector<const GameObject*> buttons;
        // Has to come between opening and closing, because collect returns nothing for an inactive
        // dialog. The pointers stay usable afterwards, since closing only switches the object off.
        collect(dialog, buttons);
        dialog.setActive(false);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Rect r = engine::UiSystem::rectOf(*buttons[i]);
            // Only the height is held to the limit here; the width is not checked.
            EXPECT_GE(r.size().y, kSmallestSide) << buttons[i]->path();
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(r, engine::UiSystem::rectOf(*buttons[j]))) << buttons[i]->path();
        }
    }
}

}  // namespace
