// The briefing and secondary-objective dialogs and the follow-up objectives.
#include <gtest/gtest.h>

#include "engine/actors/VehicleController.h"
#include "engine/media/Audio.h"
#include "engine/ui/Joystick.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/SecondaryObjective_Assign.h"
#include "game/mission/TimeScript.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Expects a vehicle that carries a VehicleController; the result of the lookup is used unchecked.
bool drives(const GameObject& vehicle) { return vehicle.getComponent<engine::VehicleController>()->acceptDrivingInput; }

// Level 13 has no row in the walker or cutscene tests below, so this covers what the OK does for
// the dialog, the click sound and the buttons. The buttons come on frame 120, two seconds after
// the press.
TEST(ObjectivesTest, BriefingOkClosesTheDialogAndShowsTheButtonsTwoSecondsLater) {
    GameplayFixture g({.level = 13});
    Gameplay_Script_Handler& c = g.controller();
    g.advance(2.0);
    ASSERT_TRUE(fieldsOf(c).objective_dailoug->activeSelf());
    c.Ok_dailoug_pressed();
    EXPECT_TRUE(g.soundManager()->clickSource()->isPlaying());
    EXPECT_FALSE(fieldsOf(c).objective_dailoug->activeSelf());
    EXPECT_FALSE(fieldsOf(c).Tempcamera->activeSelf());
    g.step(119);
    EXPECT_FALSE(fieldsOf(c).gp_1->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).gp_1->activeSelf() && fieldsOf(c).gp_2->activeSelf() && fieldsOf(c).gp_3->activeSelf());
}

// For these levels the OK also brings back the walker after a delay in seconds that depends on the
// level, and switches on child 3 of the level root at once. The remaining columns tell whether the
// briefing sound plays and whether traffic is on.
TEST(ObjectivesTest, BriefingOkOfTheWalkingLevelsBringsTheWalkerBack) {
    struct Case {
        int level;
        float walkerAfter;
        bool briefingSound;
        bool traffic;
    } cases[] = {{1, 1.5f, true, true}, {2, 5.5f, true, false}, {10, 1.5f, false, false}};
    for (const Case& k : cases) {
        GameplayFixture g({.level = k.level});
        SCOPED_TRACE("level " + std::to_string(k.level));
        Gameplay_Script_Handler& c = g.controller();
        // The walker is switched off by hand, so that finding it active later can only be the work
        // of the OK.
        fieldsOf(c).thirdPersonPlayer->setActive(false);
        c.Ok_dailoug_pressed();
        EXPECT_EQ(g.object("BriefingSound").getComponent<engine::AudioSource>()->isPlaying(), k.briefingSound);
        EXPECT_EQ(fieldsOf(c).Traffic->activeSelf(), k.traffic);
        EXPECT_TRUE(g.levelRoot(k.level).child(3)->activeSelf());
        // Checks the last frame before the delay ends and the frame on which it does. A delay of
        // 1.5 seconds is 90 frames, so this steps 89 and then one; 5.5 seconds is 330, split into
        // 329 and one.
        g.step(int(k.walkerAfter * 60.0f) - 1);
        EXPECT_FALSE(fieldsOf(c).thirdPersonPlayer->activeSelf());
        g.step();
        EXPECT_TRUE(fieldsOf(c).thirdPersonPlayer->activeSelf());
        EXPECT_TRUE(fieldsOf(c).thirdPersonControl->activeSelf());
    }
}

TEST(ObjectivesTest, BriefingOkStartsEachLevelsOpeningCutscene) {
    struct Case {
        int level;
        // An index into Cutscene_level_1. It does not follow the level number: level 4 opens with
        // entry 13, level 6 with entry 10.
        size_t entry;  // the cutscene root shown at once
    } cases[] = {{2, 6}, {3, 4}, {4, 13}, {5, 16}, {6, 10}, {11, 18}, {12, 20}};
    for (const Case& k : cases) {
        GameplayFixture g({.level = k.level});
        g.controller().Ok_dailoug_pressed();
        EXPECT_TRUE(fieldsOf(g.controller()).Cutscene_level_1[k.entry]->activeSelf()) << "level " << k.level;
    }
    // Level 9's opening shows the first shot of root 8, which the scene keeps active.
    GameplayFixture g({.level = 9});
    fieldsOf(g.controller()).Cutscene_level_1[8]->setActive(true);
    g.controller().Ok_dailoug_pressed();
    EXPECT_TRUE(fieldsOf(g.controller()).Cutscene_level_1[8]->child(0)->activeSelf());
    // Levels 7 and 8 open with a short fade.
    for (int level : {7, 8}) {
        GameplayFixture f({.level = level});
        f.controller().Ok_dailoug_pressed();
        f.advance(0.5);
        EXPECT_TRUE(fieldsOf(f.controller()).fadeToBlack->activeSelf()) << "level " << level;
    }
}

TEST(ObjectivesTest, SecondaryObjectivesShowTheirNumberedText) {
    GameplayFixture g;
    Gameplay_Script_Handler& c = g.controller();
    c.openSecondaryObjective(7);
    EXPECT_TRUE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "Objective 7");
    c.openSecondaryObjective(42);  // no such text: the dialog keeps its own
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "Objective 7");
    EXPECT_TRUE(g.logged("Gameplay_Script_Handler: no entry 42 in secObjective"));
    // This one writes to the briefing dialog, not to the secondary dialog used by the calls above.
    c.objective_text("Find the car");
    EXPECT_EQ(g.dialogText(*fieldsOf(c).objective_dailoug), "Find the car");
}

// The first part of the OK is common to all rows: close the dialog, free the stick and show its
// holder. What follows depends on the level: a timer with its starting value, objects to switch
// on, a vehicle to drive. Levels 7 and 8 are missing because their result also depends on the step
// reached.
TEST(ObjectivesTest, SecondaryOkHandsControlBackAndRunsTheLevelsRow) {
    struct Case {
        int level;
        float timer;  // 0: no timer
        std::vector<std::string> activated;
        const char* drivable;
    } cases[] = {
        {1, 0, {}, nullptr},
        {2, 160, {"FireTruck", "FireTruckEntry"}, nullptr},
        {3, 300, {}, "PoliceCar"},
        {4, 40, {"PoliceCar", "Thief"}, nullptr},
        {5, 300, {}, nullptr},
        {6, 49, {"/Levels/Level6/SecondaryObject"}, nullptr},
        {9, 150, {"PoliceCar", "PoliceCarEntry"}, nullptr},
        {10, 0, {}, nullptr},
        {11, 0, {"QuizCanvas", "FadeToBlack"}, nullptr},
        {12, 250, {"PoliceCar", "PoliceCarEntry"}, nullptr},
        {13, 0, {}, nullptr},
    };
    for (const Case& k : cases) {
        GameplayFixture g({.level = k.level});
        SCOPED_TRACE("level " + std::to_string(k.level));
        Gameplay_Script_Handler& c = g.controller();
        // Stick, holder and car are first put into the opposite of the expected state, so a
        // handler that left them alone would fail.
        fieldsOf(c).joystick->stopMovement = true;
        g.object("JoystickHolder").setActive(false);
        fieldsOf(c).playerCar->getComponent<engine::VehicleController>()->acceptDrivingInput = false;
        c.openSecondaryObjective(0);
        c.Ok_dailoug_pressedSec();

        EXPECT_FALSE(fieldsOf(c).secObjective_dailoug->activeSelf());
        EXPECT_FALSE(fieldsOf(c).joystick->stopMovement);
        EXPECT_TRUE(g.object("JoystickHolder").activeSelf());
        EXPECT_EQ(fieldsOf(c).timerBg->activeSelf(), k.timer > 0);
        if (k.timer > 0) {
            // No frame runs between the OK and this read, so the timer still holds its exact
            // starting value.
            EXPECT_FLOAT_EQ(fieldsOf(c).timerBg->getComponent<TimeScript>()->TimerVal, k.timer);
        }
        for (const auto& name : k.activated) EXPECT_TRUE(g.object(name).activeSelf()) << name;
        // All three vehicles are checked for each row. In this table only level 3 hands over a
        // car, and in the other rows none may accept input.
        for (const char* vehicle : {"PoliceCar", "MinigunCar", "FireTruck"})
            EXPECT_EQ(drives(g.object(vehicle)), k.drivable && std::string(vehicle) == k.drivable) << vehicle;
    }
}

// The counter holds the number of steps reported so far, so 1 means that step 0 is done. Only then
// does the OK start the 300 second timer and let the vehicle drive; at 0 and at 2 it does neither.
TEST(ObjectivesTest, LevelsSevenAndEightStartTheirTimerOnlyAfterStepZero) {
    struct Case {
        int level;
        const char* vehicle;
    } cases[] = {{7, "PoliceCar"}, {8, "MinigunCar"}};
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        for (int tasks : {0, 1, 2}) {
            GameplayFixture g({.level = k.level});
            Gameplay_Script_Handler& c = g.controller();
            fieldsOf(c).playerCar->getComponent<engine::VehicleController>()->acceptDrivingInput = false;
            fieldsOf(c).levelTasks = tasks;
            c.Ok_dailoug_pressedSec();
            EXPECT_EQ(fieldsOf(c).timerBg->activeSelf(), tasks == 1) << tasks;
            EXPECT_EQ(drives(g.object(k.vehicle)), tasks == 1) << tasks;
            if (tasks == 1) {
                EXPECT_FLOAT_EQ(fieldsOf(c).timerBg->getComponent<TimeScript>()->TimerVal, 300.0f);
            }
        }
    }
}

TEST(ObjectivesTest, EverySecondaryOkOfLevelTwoRestartsTheTimerAtFullTime) {
    GameplayFixture g({.level = 2});
    Gameplay_Script_Handler& c = g.controller();
    c.Ok_dailoug_pressedSec();
    auto* timer = fieldsOf(c).timerBg->getComponent<TimeScript>();
    // Stands for a timer that has nearly run out. The next OK must set it back to 160 and not
    // carry on from 12.
    timer->TimerVal = 12.0f;
    c.Ok_dailoug_pressedSec();
    EXPECT_FLOAT_EQ(timer->TimerVal, 160.0f);
}

// indexNum is the entry to show next and moves on as an entry is shown. With the two texts of
// level 3 it goes 0, 1, 2. A third request finds no entry 2, logs that, and leaves both the text
// and the index as they are, so further requests cannot run away from the list.
TEST(ObjectivesTest, FollowUpObjectivesShowTheLevelsListInOrderTwoSecondsLater) {
    GameplayFixture g({.level = 3});
    Gameplay_Script_Handler& c = g.controller();
    auto* list = g.levelRoot(3).getComponent<SecondaryObjective_Assign>();
    c.SecObjecPopup();
    g.step(119);
    EXPECT_FALSE(fieldsOf(c).secObjective_dailoug->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "L3 follow-up 0");
    EXPECT_EQ(list->indexNum, 1);
    c.SecObjecPopup();
    g.advance(2.0);
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "L3 follow-up 1");
    EXPECT_EQ(list->indexNum, 2);
    // Past the end: the dialog opens again with the text it has.
    fieldsOf(c).secObjective_dailoug->setActive(false);
    c.SecObjecPopup();
    g.advance(2.0);
    EXPECT_TRUE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "L3 follow-up 1");
    EXPECT_EQ(list->indexNum, 2);
    EXPECT_TRUE(g.logged("Gameplay_Script_Handler: no entry 2 in objectives"));
}

// Both handlers must do the rest of their work when there is nothing to play a click on. The last
// checks reach into later effects: the thief switched on by level 4's row, and the buttons that
// appear two seconds after the briefing OK.
TEST(ObjectivesTest, BothOksWorkWithoutASoundManager) {
    GameplayFixture g({.level = 4, .soundManager = false});
    Gameplay_Script_Handler& c = g.controller();
    ASSERT_EQ(g.soundManager(), nullptr);
    g.advance(2.0);
    c.Ok_dailoug_pressed();
    EXPECT_FALSE(fieldsOf(c).objective_dailoug->activeSelf());
    c.openSecondaryObjective(8);
    c.Ok_dailoug_pressedSec();
    EXPECT_FALSE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_TRUE(fieldsOf(c).mThief->activeSelf());
    g.advance(2.0);
    EXPECT_TRUE(fieldsOf(c).gp_1->activeSelf());
}

}  // namespace
}  // namespace game
