// Timed sequences, delayed calls and game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Every coroutine except loop() logs to notes what ran and, where it matters, on which frame.
// Tests compare the vector, which checks order and frame number together.
class Actor : public Behaviour {
public:
    ENGINE_TYPE(Actor)
    static void describe(Describe<Actor>& d) {
        // Registered by name, which is how invoke() is given them. Ring is a plain method and
        // Countdown returns a Sequence, so delayed calls are tested with both kinds.
        ENGINE_METHOD(d, Ring);
        ENGINE_METHOD(d, Countdown);
    }
    std::vector<std::string> notes;
    uint64_t frameOf(const std::string& note) const;

    // The tag is taken by value because the coroutine frame must own it: a reference to the
    // caller's temporary would dangle after the first wait.
    Sequence timed(std::string tag, float seconds) {
        notes.push_back(tag + ".begin");
        co_await wait(seconds);
        notes.push_back(tag + ".end@" + std::to_string(world().frameCount()));
    }
    Sequence frames() {
        co_await nextFrame();
        notes.push_back("next@" + std::to_string(world().frameCount()));
        co_await endOfFrame();
        notes.push_back("eof@" + std::to_string(world().frameCount()));
    }
    Sequence loop(int* iterations) {
        ++*iterations;
        co_await wait(0.1f);
        // Starts the next pass under the same name just before this one runs out, so passes follow
        // each other instead of nesting. The counter behind the pointer must outlive them.
        startSequence("loop", loop(iterations));
    }
    Sequence Countdown() {
        notes.push_back("countdown");
        co_await wait(1.0f);
        notes.push_back("countdown.done");
    }
    Sequence deactivateSelf() {
        co_await wait(0.1f);
        // Deactivation does not cut off code that is already running, so the next note is still
        // written. The sequence ends at the co_await after it.
        gameObject().setActive(false);
        notes.push_back("after-deactivate");
        co_await wait(0.1f);
        notes.push_back("never");
    }
    void Ring() { notes.push_back("ring@" + std::to_string(world().frameCount())); }
};

struct SequenceTest : ::testing::Test {
    World world;
    // Members are initialised in the order they are declared, so world must stay above object, and
    // object above actor.
    GameObject* object = world.createObject("actor");
    Actor* actor = object->addComponent<Actor>();
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
    }
};

TEST_F(SequenceTest, StartingRunsToTheFirstWait) {
    // startSequence() runs the body up to its first co_await before it returns, so ".begin" is
    // there without a frame having run.
    actor->startSequence("t", actor->timed("t", 1.0f));
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"t.begin"}));
    EXPECT_EQ(actor->runningSequences(), 1);
}

TEST_F(SequenceTest, WaitsEndOnTheExactStepAtAFixedStep) {
    step();  // the wait begins on frame 1
    // 0.1f is slightly more than a tenth, so six steps of 1/60 s fall just short of it. A plain
    // comparison would end that wait on step 7, not 6.
    const struct {
        float seconds;
        int frames;
    } cases[] = {{2.0f, 120}, {0.1f, 6}, {1.5f, 90}, {0.5f, 30}, {15.0f, 900}};
    for (const auto& c : cases) {
        actor->notes.clear();
        const uint64_t begin = world.frameCount();
        actor->startSequence("t", actor->timed("t", c.seconds));
        step(c.frames);
        ASSERT_EQ(actor->notes.size(), 2u) << c.seconds;
        // The frame count runs on between cases: the first begins on frame 1 and ends on 121, the
        // second begins on 121 and ends on 127.
        EXPECT_EQ(actor->notes[1], "t.end@" + std::to_string(begin + uint64_t(c.frames))) << c.seconds;
    }
}

TEST_F(SequenceTest, TinyTimeScaleHoldsEveryWait) {
    actor->startSequence("t", actor->timed("t", 0.1f));
    world.setTimeScale(1e-7f);
    // 10000 steps at this scale add about 0.000017 s of game time, far short of 0.1 s. Steps this
    // small must not be rounded up into a finished wait.
    step(10000);
    EXPECT_EQ(actor->notes.size(), 1u);
    world.setTimeScale(1.0f);
    step(6);
    EXPECT_EQ(actor->notes.size(), 2u);
}

TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
    step();
    actor->startSequence("f", actor->frames());
    // One step covers both resumes: nextFrame() on frame 2, then endOfFrame() later in that same
    // frame.
    step();
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"next@2", "eof@2"}));
}

TEST_F(SequenceTest, ResumeInTheOrderTheyBeganWaiting) {
    actor->startSequence("b", actor->timed("b", 0.5f));
    actor->startSequence("a", actor->timed("a", 0.2f));
    actor->startSequence("c", actor->timed("c", 0.2f));
    step(30);
    EXPECT_EQ(actor->notes,
              (std::vector<std::string>{"b.begin", "a.begin", "c.begin", "a.end@12", "c.end@12", "b.end@30"}));
    // Due in the same step: order of waiting, not of due time.
    actor->notes.clear();
    actor->startSequence("late", actor->timed("late", 1.0f));
    // late begins on frame 30 and needs 60 steps, early begins on frame 60 and needs 30. Both are
    // due on 90, and late resumes first because it began waiting first.
    step(30);
    actor->startSequence("early", actor->timed("early", 0.5f));
    step(30);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"late.begin", "early.begin", "late.end@90", "early.end@90"}));
}

TEST_F(SequenceTest, StopByNameEndsOnlyThatName) {
    actor->startSequence("x", actor->timed("x", 0.5f));
    // A second start under a name in use does not replace the first, so two sequences are called x
    // here and one stop ends both.
    actor->startSequence("x", actor->timed("x2", 0.5f));
    actor->startSequence("y", actor->timed("y", 0.5f));
    actor->stopSequence("x");
    step(60);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"x.begin", "x2.begin", "y.begin", "y.end@30"}));
}

TEST_F(SequenceTest, DeactivationEndsSequencesButDisablingDoesNot) {
    actor->startSequence("t", actor->timed("t", 0.5f));
    actor->setEnabled(false);
    step(30);
    EXPECT_EQ(actor->notes.size(), 2u);

    actor->notes.clear();
    actor->startSequence("t", actor->timed("t", 0.5f));
    object->setActive(false);
    // Switching the object back on does not revive what deactivation ended: 60 steps are twice the
    // wait, and ".end" never appears.
    object->setActive(true);
    step(60);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"t.begin"}));
    EXPECT_EQ(actor->runningSequences(), 0);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnerEndsAtItsNextWait) {
    actor->startSequence("d", actor->deactivateSelf());
    step(30);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(world.scheduler().liveSequences(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    actor->startSequence("t", actor->timed("t", 0.5f));
    world.destroy(object);
    step(60);
    EXPECT_EQ(world.scheduler().liveSequences(), 0u);
}

TEST_F(SequenceTest, ASelfRestartingLoopKeepsMemoryFlat) {
    int iterations = 0;
    actor->startSequence("loop", actor->loop(&iterations));
    step(600);
    const size_t waiting = world.scheduler().waitingCount();
    const size_t live = world.scheduler().liveSequences();
    // One hour of game time at 60 steps a second.
    step(60 * 60 * 60);
    EXPECT_EQ(world.scheduler().waitingCount(), waiting);
    EXPECT_EQ(world.scheduler().liveSequences(), live);
    EXPECT_EQ(live, 1u);
    // One pass at the start, then one every 6 steps: 1 + 216600 / 6 = 36101.
    EXPECT_EQ(iterations, 1 + (600 + 216000) / 6);
}

TEST_F(SequenceTest, SequencesOnInactiveObjectsDoNotStart) {
    object->setActive(false);
    // Calling timed() only creates the coroutine. Its body would start inside startSequence(),
    // which refuses on an inactive object, so not even ".begin" is logged.
    actor->startSequence("t", actor->timed("t", 0.1f));
    EXPECT_TRUE(actor->notes.empty());
    EXPECT_EQ(world.scheduler().liveSequences(), 0u);
}

TEST_F(SequenceTest, DelayedCallsRunByNameInDueOrder) {
    actor->invoke("Ring", 1.0f);
    actor->invoke("Countdown", 0.5f);
    EXPECT_TRUE(actor->isInvoking("Ring"));
    step(60);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"countdown", "ring@60"}));
    // Countdown was called on frame 30 and waits 60 steps, so it ends on frame 90.
    step(30);
    EXPECT_EQ(actor->notes.back(), "countdown.done");
}

TEST_F(SequenceTest, DelayedCallsSurviveDeactivationAndDieWithTheBehaviour) {
    actor->invoke("Ring", 0.5f);
    // Unlike a sequence, a pending call keeps counting down while its object is inactive.
    object->setActive(false);
    step(30);
    EXPECT_EQ(actor->notes, (std::vector<std::string>{"ring@30"}));

    GameObject* other = world.createObject("other");
    other->addComponent<Actor>()->invoke("Ring", 0.5f);
    world.destroy(other);
    step(60);  // nothing to call: the call was dropped with its behaviour
    actor->invoke("Ring", 0.1f);
    actor->cancelInvoke("Ring");
    // The call would have been due after 6 steps, so 10 are enough to show that it was cancelled.
    step(10);
    EXPECT_EQ(actor->notes.size(), 1u);
}

TEST_F(SequenceTest, GameTimeFollowsTheTimeScale) {
    step(60);
    EXPECT_NEAR(world.time(), 1.0, 1e-9);
    world.setTimeScale(0.5f);
    // Half speed adds 0.5 s over these 60 steps, while the unscaled step stays 1/60 s.
    step(60);
    EXPECT_NEAR(world.time(), 1.5, 1e-6);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 1.0f / 60.0f);
}

}  // namespace
