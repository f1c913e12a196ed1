/*
 * Exercises the checked helpers, which turn a missing reference, component or entry into a log
 * line and a null or skipped result. A Guard component placed at a known path in a small world
 * acts as the owner, and the capture beside it collects what gets logged. The tests cover faults
 * that must be reported, things that are present and must cause no line, and objects that may be
 * absent by design. The last two tests turn to the capture itself: which prefix it strips from a
 * line and where the log goes once it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Checked.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tests/LogCapture.h"

using namespace engine;

namespace {

class Guard : public Behaviour {
public:
    // Registered under a name other than the class's own, so the expected lines prove that the
    // registered one is printed.
    ENGINE_TYPE(CheckedGuard)
    static void describe(Describe<Guard>&) {}
    // Left empty at first; the fault cases for get and setActive depend on that.
    Ref<GameObject> door;
    // Three entries, so index 3 is the first one past the end and index 2 holds 9.
    std::vector<int> codes = {7, 8, 9};
};

struct CheckedTest : ::testing::Test {
    test::LogCapture capture;  // before the world: its lines carry the clock
    World world;
    // Comes from the world, which must outlive its use; SetUp fills it before each test.
    Guard* guard = nullptr;
    void SetUp() override {
        // Hall gives the guard the path /Hall/Guard. It has no Guard of its own, so looking for
        // one on it fails although the object exists.
        GameObject* hall = world.createObject("Hall");
        guard = world.createObject("Guard", hall)->addComponent<Guard>();
    }
};

// Every form names the owner by its registered type, so a line says who wrote it; the
// once-only forms stay at one line however often the fault comes back.
TEST_F(CheckedTest, EachFormWritesItsLineWithTheOwnersTypeAndItsOwnRepeat) {
    struct Case {
        const char* name;
        std::function<void(const Guard&)> fault;
        std::string line;
        // Tells the once-only forms (1) from those that write at each fault (3).
        int afterThree;  // lines after the fault has happened three times
    };
    // Each case has its own text, so no case adds to the line of another and the total at the end
    // can be summed from the table.
    const std::vector<Case> cases = {
        {"log", [](const Guard& g) { checked::log(g, "door jammed"); }, "CheckedGuard: door jammed", 3},
        {"logOnce", [](const Guard& g) { checked::logOnce(g, "door jammed once"); }, "CheckedGuard: door jammed once",
         1},
        {"logOnceWithPath", [](const Guard& g) { checked::logOnceWithPath(g, "speed must be above 0"); },
         "CheckedGuard on '/Hall/Guard': speed must be above 0", 1},
        {"gap", [](const Guard& g) { checked::gap(g, "door"); }, "CheckedGuard on '/Hall/Guard': no door", 1},
        {"get", [](const Guard& g) { EXPECT_EQ(checked::get(g, g.door, "door field"), nullptr); },
         "CheckedGuard on '/Hall/Guard': no door field", 1},
        {"on", [](const Guard& g) { EXPECT_EQ(checked::on<Guard>(g, g.gameObject().parent(), "hall"), nullptr); },
         "CheckedGuard on '/Hall/Guard': no hall with a CheckedGuard", 1},
        {"at, once", [](const Guard& g) { EXPECT_EQ(checked::at(g, g.codes, 3, "codes"), nullptr); },
         "CheckedGuard: no entry 3 in codes", 1},
        {"at, every miss",
         [](const Guard& g) { EXPECT_EQ(checked::at(g, g.codes, -1, "codes", checked::Report::Every), nullptr); },
         "CheckedGuard: no entry -1 in codes", 3},
        {"setActive of a needed object", [](const Guard& g) { checked::setActive(g, g.door, "door to open", true); },
         "CheckedGuard on '/Hall/Guard': no door to open", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) c.fault(*guard);
        EXPECT_EQ(capture.loggedCount(c.line), c.afterThree);
    }
    // The afterThree column added up: 3 for log, 3 for the at that reports every miss, and 1 for
    // each of the other seven.
    EXPECT_EQ(capture.logLines.size(), 13u);  // nothing but the lines above
}

TEST_F(CheckedTest, WhatIsThereIsReturnedOrSwitchedWithoutALine) {
    GameObject* door = world.createObject("Door");
    // Starts switched off, so that the later switch to true has a visible effect.
    door->setActive(false);
    guard->door = door;
    EXPECT_EQ(checked::get(*guard, guard->door, "door"), door);
    EXPECT_EQ(checked::on<Guard>(*guard, &guard->gameObject(), "own object"), guard);
    // Asserted rather than expected, because the next line dereferences the same result.
    ASSERT_NE(checked::at(*guard, guard->codes, 2, "codes"), nullptr);
    EXPECT_EQ(*checked::at(*guard, guard->codes, 2, "codes"), 9);
    checked::setActive(*guard, guard->door, "door", true);
    EXPECT_TRUE(door->activeSelf());
    // The form without owner and description answers whether there was an object to switch.
    EXPECT_TRUE(checked::setActive(guard->door, false));
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(capture.logLines.empty());
}

// An object that may be missing by design is switched when there and skipped in silence
// when not; the answer says which.
TEST_F(CheckedTest, AMissingOptionalObjectIsSkippedQuietly) {
    EXPECT_FALSE(checked::setActive(guard->door, true));
    // The cast gives the null a pointer type, so this goes in as a plain object pointer and not as
    // a Ref.
    EXPECT_FALSE(checked::setActive(static_cast<GameObject*>(nullptr), true));
    GameObject* gone = world.createObject("Gone");
    guard->door = gone;
    // The guard's Ref was set and never cleared, yet it must now count as missing, just like one
    // that was never filled.
    world.destroyImmediate(gone);
    EXPECT_FALSE(checked::setActive(guard->door, true));
    EXPECT_TRUE(capture.logLines.empty());
}

// A prefix is dropped only when both parts fit: seconds with three decimals, then a whole frame
// number. "1.500 frame 3" fails on the second part and "1.5 s left" on the first, so both stay
// whole.
TEST(LogCaptureTest, DropsOnlyAWorldsClockPrefix) {
    struct Case {
        const char* line;
        const char* kept;
    };
    for (const Case& c : std::vector<Case>{
             {"1.500 90 hello", "hello"},
             {"12345.678 740740 Menus: no entry 12 in level", "Menus: no entry 12 in level"},
             {"0.000 0 ", ""},
             {"12 level buttons expected, found 3", "12 level buttons expected, found 3"},
             {"1.5 s left", "1.5 s left"},
             {"1.500 frame 3", "1.500 frame 3"},
             {"store: no backend given", "store: no backend given"},
             {"", ""},
         }) {
        EXPECT_EQ(test::LogCapture::withoutClock(c.line), c.kept) << c.line;
    }
}

TEST(LogCaptureTest, KeepsTheClockWhenAskedAndHandsTheLogBackAtTheEnd) {
    World world;
    test::LogCapture outer;
    {
        // Takes the log over from outer until the end of this block.
        test::LogCapture inner(test::LogCapture::Clock::Kept);
        log("inside");
        // No frame has run yet, hence time 0.000 and frame 0.
        EXPECT_EQ(inner.logLines, std::vector<std::string>{"0.000 0 inside"});
    }
    log("after");  // on standard error again, not on the capture that was there before
    EXPECT_TRUE(outer.logLines.empty());
}

}  // namespace
