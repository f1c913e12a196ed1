// Props that switch themselves off or another object on: turnYourSelfOff by its flags after
// its delay, ActiveOthers at its first frame; neither repeats when shown again.
#include <gtest/gtest.h>

#include "game/levelscripts/ActiveOthers.h"
#include "game/levelscripts/turnYourSelfOff.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using test::MiniGameWorld;

// Each case gets a fresh world, since the component acts once and leaves its objects switched. The
// frame is 1/60 s, so a timer of 1.5 s spans 90 frames.
TEST(turnYourSelfOffTest, AfterItsTimerItActsByItsFlags) {
    struct Case {
        bool turnFalse, turnTrue;
        bool selfOff, nextOn;
    };
    const Case cases[] = {
        {true, false, true, false},
        {false, true, true, true},
        {true, true, true, false},  // switching itself off wins
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turnFalse " << c.turnFalse << ", turnTrue " << c.turnTrue);
        MiniGameWorld scene;
        auto* prop = scene.make("Prop")->addComponent<turnYourSelfOff>();
        prop->timer = 1.5f;
        prop->turnFalse = c.turnFalse;
        prop->turnTrue = c.turnTrue;
        prop->nextObject = scene.make("Next", nullptr, false);
        scene.wake();
        // The delay counts from the component's first frame, not from wake: after 90 steps nothing
        // has switched yet, and step 91 is the one that acts.
        scene.step(90);
        EXPECT_TRUE(prop->gameObject().activeSelf());
        EXPECT_FALSE(prop->nextObject->activeSelf());
        scene.step();
        EXPECT_EQ(prop->gameObject().activeSelf(), !c.selfOff);
        EXPECT_EQ(prop->nextObject->activeSelf(), c.nextOn);

        // Only the first frame of its life counts.
        prop->gameObject().setActive(true);
        // Both objects go back to their state before the timer ran, so a second run would show in
        // the checks below. The 3 s are twice the timer, long enough for a repeat to come due.
        prop->nextObject->setActive(false);
        scene.advance(3.0);
        EXPECT_TRUE(prop->gameObject().activeSelf());
        EXPECT_FALSE(prop->nextObject->activeSelf());
    }
}

TEST(ActiveOthersTest, SwitchesItsObjectOnAtItsFirstFrameOnly) {
    MiniGameWorld scene;
    auto* prop = scene.make("Prop")->addComponent<ActiveOthers>();
    prop->Activeit = scene.make("Other", nullptr, false);
    scene.wake();
    // Waking the scene is not enough to switch the object on; that takes the first step.
    EXPECT_FALSE(prop->Activeit->activeSelf());
    scene.step();
    EXPECT_TRUE(prop->Activeit->activeSelf());

    // The target is switched off by hand and the prop goes through a full off and on cycle with a
    // step in each state. If showing the prop counted as a new first frame, the target would come
    // on again.
    prop->Activeit->setActive(false);
    prop->gameObject().setActive(false);
    scene.step();
    prop->gameObject().setActive(true);
    scene.step();
    EXPECT_FALSE(prop->Activeit->activeSelf());
}

}  // namespace
}  // namespace game
