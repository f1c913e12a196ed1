// What level scripts and mini-games tell the mission controller through MissionEvents, and
// what they meet when there is no controller.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Joystick.h"
#include "game/levelscripts/Prison_Caught_Detection.h"
#include "game/levelscripts/WaterTrigger.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

// The triggers are fired and the lookups made three times over, yet the log count per caller type
// stays at 1. The message is therefore tied to the type and not to the call, which keeps a trigger
// that fires often from flooding the log.
TEST(MissionEventsTest, WithoutAControllerEachCallerTypeIsNamedOnceAndSkips) {
    test::MiniGameWorld w;
    auto* water = w.make("Water")->addComponent<WaterTrigger>();
    auto* prison = w.make("Prison")->addComponent<Prison_Caught_Detection>();
    engine::GameObject* player = w.make("Player");
    player->tag = "Player";
    auto* body = player->addComponent<engine::BoxCollider>();
    engine::GameObject* thief = w.make("Thief");
    thief->tag = "Thief";
    auto* thiefBody = thief->addComponent<engine::BoxCollider>();
    w.wake();
    for (int i = 0; i < 3; ++i) {
        water->onTriggerEnter(*body);
        prison->onTriggerEnter(*thiefBody);
        EXPECT_EQ(missionEvents(*water), nullptr);
        EXPECT_EQ(Gameplay_Script_Handler::running(*prison), nullptr);
    }
    EXPECT_EQ(w.loggedCount("WaterTrigger: no mission controller"), 1);
    EXPECT_EQ(w.loggedCount("Prison_Caught_Detection: no mission controller"), 1);
}

// Brings level 3 to the state of normal play: two seconds for the loading screen, then the
// briefing is closed by hand and the buttons are shown. Closing it this way skips the OK handler,
// so no opening cutscene gets in the way.
struct EventsRun {
    // "Runner" carries a behaviour of its own, to run a fade on.
    EventsRun()
        : g({.level = 3, .extend = [](engine::World& w) { w.createObject("Runner")->addComponent<WaterTrigger>(); }}),
          c(g.controller()),
          events(*missionEvents(c)) {
        g.advance(2.0);
        fieldsOf(c).objective_dailoug->setActive(false);
        c.show_all_game_play_buttons();
    }
    // Members are initialised in the order of declaration. The fixture has to stay first, as the
    // controller reference is taken from it and the events reference from the controller.
    GameplayFixture g;
    Gameplay_Script_Handler& c;
    MissionEvents& events;
};

// Drives each event through the interface and reads the effect from the controller's own fields.
// Each block builds a new run, because an ended level would hide the effect of a later end.
TEST(MissionEventsTest, EachEventIsTheControllersOwnOperation) {
    {
        EventsRun r;
        r.events.taskDone();
        EXPECT_EQ(fieldsOf(r.c).levelTasks, 1);
        EXPECT_TRUE(fieldsOf(r.c).playerCar->activeSelf());  // level 3's step 0
        r.events.objective(5);
        EXPECT_EQ(r.g.dialogText(*fieldsOf(r.c).secObjective_dailoug), "Objective 5");
        // Freezing stops the stick and hides gp_3 but leaves gp_1 up; only hideButtons below takes
        // gp_1 and gp_2 away.
        r.events.freeze();
        EXPECT_TRUE(fieldsOf(r.c).joystick->stopMovement);
        EXPECT_FALSE(fieldsOf(r.c).gp_3->activeSelf());
        EXPECT_TRUE(fieldsOf(r.c).gp_1->activeSelf());
        r.events.hideButtons();
        EXPECT_FALSE(fieldsOf(r.c).gp_1->activeSelf() || fieldsOf(r.c).gp_2->activeSelf());
        r.events.countAnswer();
        r.events.countAnswer();
        EXPECT_EQ(r.events.answersCounted(), 2);
        EXPECT_EQ(fieldsOf(r.c).option, 2);
        r.events.fadeOverlay(false);
        EXPECT_FALSE(fieldsOf(r.c).fadeToBlack->activeSelf());
        r.events.fadeOverlay(true);
        EXPECT_TRUE(fieldsOf(r.c).fadeToBlack->activeSelf());
    }
    {
        EventsRun r;
        r.events.levelFailed();
        r.events.levelComplete();  // the first end wins
        EXPECT_TRUE(fieldsOf(r.c).level_fail->activeSelf());
        EXPECT_FALSE(fieldsOf(r.c).level_complete->activeSelf());
    }
    {
        EventsRun r;
        r.events.levelCompleteLater();
        // The delayed completion takes three seconds, 180 frames: nothing after 179, the dialog on
        // the next.
        r.g.step(179);
        EXPECT_FALSE(fieldsOf(r.c).level_complete->activeSelf());
        r.g.step();
        EXPECT_TRUE(fieldsOf(r.c).level_complete->activeSelf());
    }
}

// A fade run on a caller ends with the caller's object; one run on the controller clears.
TEST(MissionEventsTest, AFadeRunsOnWhoeverItIsGivenTo) {
    EventsRun r;
    engine::GameObject& holder = r.g.object("Runner");
    auto& runner = *holder.getComponent<WaterTrigger>();
    // The sequence belongs to the behaviour passed in, which is why the count is read from the
    // runner and why switching off its object ends the fade halfway, with the overlay left on.
    r.events.fade(runner);
    EXPECT_EQ(runner.runningSequences(), 1);
    EXPECT_TRUE(fieldsOf(r.c).fadeToBlack->activeSelf());
    holder.setActive(false);
    r.g.advance(5.0);
    EXPECT_TRUE(fieldsOf(r.c).fadeToBlack->activeSelf());  // the second half never came

    r.events.fadeOverlay(false);
    // The controller may have sequences of its own under way, so the fade is measured as one more
    // than before and not as an absolute count.
    const int before = r.c.runningSequences();
    r.events.fade();
    EXPECT_EQ(r.c.runningSequences(), before + 1);
    r.g.advance(5.0);
    EXPECT_FALSE(fieldsOf(r.c).fadeToBlack->activeSelf());
}

}  // namespace
}  // namespace game
