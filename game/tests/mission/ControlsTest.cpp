// Control modes and the HUD button groups.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Joystick.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

// Checks how the controller switches between driving and walking controls and how it shows its
// three button groups. The helpers read the controller's fields afresh on each call, so they can
// be asked before and after a change. c refers to an object held by g, so g must stay declared
// before it. Delayed methods are started by name and move on only as g steps its frames.
struct ControlsTest : ::testing::Test {
    GameplayFixture g;
    Gameplay_Script_Handler& c = g.controller();

    bool driving() const { return fieldsOf(c).vehicleControls->activeSelf(); }
    bool walking() const { return fieldsOf(c).thirdPersonControl->activeSelf(); }
    bool stickStopped() const { return fieldsOf(c).joystick->stopMovement; }
    // Any number other than 1 or 2 reads the third group.
    bool hud(int n) const {
        return (n == 1 ? fieldsOf(c).gp_1 : n == 2 ? fieldsOf(c).gp_2 : fieldsOf(c).gp_3)->activeSelf();
    }
};

TEST_F(ControlsTest, TheTwoModesSetBothControlSetsAndTheStick) {
    c.loadCarControls();
    EXPECT_TRUE(driving());
    EXPECT_FALSE(walking());
    EXPECT_TRUE(stickStopped());
    c.loadThirdPersonControls();
    EXPECT_FALSE(driving());
    EXPECT_TRUE(walking());
    EXPECT_FALSE(stickStopped());
}

TEST_F(ControlsTest, HideAndShowAllControlsOnlyBlockTheStickAndHideTheThirdGroup) {
    const std::function<void()> ops[] = {[this] { c.hideAllControls(); }, [this] { c.showAllControls(); }};
    for (const auto& op : ops) {
        // Both operations start from the same state, with the stick free and all groups showing,
        // so the changes checked below are their own.
        c.show_all_game_play_buttons();
        c.loadThirdPersonControls();
        op();
        EXPECT_TRUE(stickStopped());
        EXPECT_TRUE(hud(1));
        EXPECT_TRUE(hud(2));
        EXPECT_FALSE(hud(3));
        EXPECT_TRUE(walking());
        EXPECT_FALSE(driving());
    }
}

TEST_F(ControlsTest, TheGameplayButtonsShowAndHideTogether) {
    c.show_all_game_play_buttons();
    EXPECT_TRUE(hud(1) && hud(2) && hud(3));
    c.hide_all_game_play_buttons();
    EXPECT_FALSE(hud(1) || hud(2) || hud(3));
}

TEST_F(ControlsTest, ButtonsAppearAfterTheirDelayInGameTimeOnly) {
    engine::callMethod(c, "disable_game_play_buttons_on_start", 2.0f);
    g.step(60);
    g.world.setTimeScale(0.0000001f);
    g.step(300);  // five seconds of frozen play
    EXPECT_FALSE(hud(1));
    g.world.setTimeScale(1.0f);
    // One of the two seconds ran before the freeze and the frozen frames added practically
    // nothing, so 60 more frames are needed.
    g.step(59);
    EXPECT_FALSE(hud(1));
    g.step();
    EXPECT_TRUE(hud(1) && hud(2) && hud(3));
}

TEST_F(ControlsTest, ActiveThirdPersonBringsTheWalkerBackAfterItsWait) {
    // The walker, its camera and the walking controls are all off first, so each later check sees
    // a real change.
    fieldsOf(c).thirdPersonPlayer->setActive(false);
    fieldsOf(c).thirdPersonPlayerCam->setActive(false);
    c.loadCarControls();
    engine::callMethod(c, "ActiveThirdPerson", 5.5f);
    // 5.5 seconds are 330 frames, so the walker is still away after 329.
    g.step(329);
    EXPECT_FALSE(fieldsOf(c).thirdPersonPlayer->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayer->activeSelf());
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayerCam->activeSelf());
    EXPECT_TRUE(walking());
    EXPECT_FALSE(stickStopped());
    EXPECT_FALSE(fieldsOf(c).fadeToBlack->activeSelf());  // on and off within the frame
}

}  // namespace
}  // namespace game
