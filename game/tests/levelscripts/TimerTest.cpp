// The level countdown on the timer panel, the general countdown and their display forms.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Registry.h"
#include "engine/media/Animation.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/levelscripts/GTimer.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/TimeScript.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

// Two separate countdowns are driven here by stepping frames and reading back what they show.
// TimeScript runs inside the full gameplay scene: TimerPanel gives it a label and a pulse, show()
// sets the time and then switches the panel on, and from there it ticks in whole seconds until it
// opens the controller's failure dialog. GTimer runs in a bare world and counts by frame time,
// filling two images and a label, and it must be started by a call. The formatting functions
// behind the labels are checked on their own first.
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kSecond = 60;  // frames

TEST(TimerFormatTest, WholeNumbersWithTwoDigitsAndPlainDecimals) {
    const std::pair<float, const char*> twoDigitCases[] = {
        {0.0f, "00"},
        {5.0f, "05"},
        {59.0f, "59"},
        {123.0f, "123"},
        {4.4f, "04"},
        // Halves go away from zero, not to even.
        {2.5f, "03"},
        {0.5f, "01"},
        {59.6f, "60"},
        {-1.0f, "-01"},
        {-2.5f, "-03"},
    };
    for (const auto& [value, text] : twoDigitCases) EXPECT_EQ(twoDigits(value), text) << value;
    EXPECT_EQ(minutesSeconds(4.0f, 59.0f), "04:59");

    // A fraction appears only when there is one: 300 has no trailing ".0", while 299.5 keeps its
    // half. 0.1f must read "0.1", not the longer decimal expansion of the stored float.
    const std::pair<float, const char*> plainCases[] = {
        {300.0f, "300"}, {14.0f, "14"}, {0.0f, "0"}, {-1.0f, "-1"}, {299.5f, "299.5"}, {0.1f, "0.1"}, {1.6f, "1.6"},
    };
    for (const auto& [value, text] : plainCases) EXPECT_EQ(plainDecimal(value), text) << value;
}

// The gameplay scene's timer panel with a label that pulses when time runs out.
struct TimerPanel {
    // Members initialise in the order they are declared, and each of these reads an earlier one:
    // the controller comes from the fixture, the timer from the controller, the label's parent
    // from the panel, the pulse from the label. Keep that order.
    GameplayFixture g{GameplayFixture::Options{13}};
    Gameplay_Script_Handler& c = g.controller();
    TimeScript& timer = *fieldsOf(c).timerBg->getComponent<TimeScript>();
    engine::Text& label = *g.world.createObject("TimerLabel", fieldsOf(c).timerBg.get())->addComponent<engine::Text>();
    engine::Animation& pulse = *label.gameObject().addComponent<engine::Animation>();

    TimerPanel(bool mm_ss = false, bool stop = false) {
        // The pulse starts switched off, so red() can only turn true once the script itself has
        // enabled it.
        pulse.setEnabled(false);
        timer.TimerText = &label;
        timer.mm_ss = mm_ss;
        timer.Stop = stop;
    }
    // As the controller does it: the time first, then the panel.
    void show(float seconds) {
        timer.TimerVal = seconds;
        fieldsOf(c).timerBg->setActive(true);
    }
    // The warning state has two halves, the colour and the running pulse; one without the other
    // does not count as red.
    bool red() const { return label.colour == kRed && pulse.enabled(); }
    bool failed() const { return fieldsOf(c).level_fail->activeSelf(); }
};

TEST(TimeScriptTest, ShowsThePlainNumberFirstThenTicksOncePerSecond) {
    struct Case {
        const char* name;
        bool mm_ss, stop;
        float start;
        const char* labels[3];  // first frame, after 1 s, after 2 s
        bool redFromFirstTick;
    };
    // The first label is the plain number even in minutes and seconds; the split form starts with
    // the first tick, so 300 is followed by "04:59". Starting from 1, the ticks give 0 and then
    // -1, where minutes and seconds both carry the sign: "-01:-01".
    const Case cases[] = {
        {"plain", false, false, 300.0f, {"300", "299", "298"}, false},
        {"minutes and seconds", true, false, 300.0f, {"300", "04:59", "04:58"}, false},
        {"red at 29", false, false, 30.0f, {"30", "29", "28"}, true},
        {"on below 0", true, false, 1.0f, {"1", "00:00", "-01:-01"}, true},
        {"not whole", false, false, 2.5f, {"2.5", "1.5", "0.5"}, true},
        // Stopped: neither the time nor the label moves, but the colour rule still holds.
        {"stopped", false, true, 20.0f, {"20", "20", "20"}, true},
        {"stopped in minutes and seconds", true, true, 300.0f, {"300", "300", "300"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new panel for each case brings its own world, so no colour, text or failure carries
        // over to the next.
        TimerPanel p(k.mm_ss, k.stop);
        p.show(k.start);
        p.g.step();
        EXPECT_EQ(p.label.text, k.labels[0]);
        // One frame plus these 58 makes 59, the last frame before the first tick; the single step
        // further down is the 60th.
        p.g.step(kSecond - 2);
        EXPECT_EQ(p.label.text, k.labels[0]);
        // The colour is judged at a tick, not on showing: even the cases that start at 20 or 1 are
        // not red during their first second.
        EXPECT_FALSE(p.red());
        p.g.step();
        EXPECT_EQ(p.label.text, k.labels[1]);
        EXPECT_EQ(p.red(), k.redFromFirstTick);
        p.g.step(kSecond);
        EXPECT_EQ(p.label.text, k.labels[2]);
    }
}

// 30 s left is not yet "under 30": the label turns red one tick later.
TEST(TimeScriptTest, TurnsRedOnlyUnderThirtySeconds) {
    TimerPanel p;
    p.show(31.0f);
    p.g.step(kSecond);
    EXPECT_EQ(p.label.text, "30");
    EXPECT_FALSE(p.red());
    p.g.step(kSecond);
    EXPECT_EQ(p.label.text, "29");
    EXPECT_TRUE(p.red());
}

// 125 becomes 124 at the first tick, which splits into 2 * 60 + 4.
TEST(TimeScriptTest, KeepsTheMinutesAndSecondsOfTheDisplay) {
    TimerPanel p(true);
    p.show(125.0f);
    p.g.step(kSecond);
    EXPECT_EQ(p.timer.minutes, 2.0f);
    EXPECT_EQ(p.timer.seconds, 4.0f);
}

// The failure belongs to the tick that lands on 0: frame 119 is still too early, frame 120 opens
// the dialog with no further delay.
TEST(TimeScriptTest, AWholeTimeFailsTheLevelAsItReachesZero) {
    TimerPanel p;
    p.show(2.0f);
    p.g.step(2 * kSecond - 1);
    EXPECT_FALSE(p.failed());
    p.g.step();
    EXPECT_TRUE(p.failed());
}

// 2.5 goes to 0.5 and then to -0.5, so no tick lands on 0 exactly. After ten ticks it stands at
// -7.5 and the level has still not failed.
TEST(TimeScriptTest, ATimeThatIsNotWholeNeverFails) {
    TimerPanel p;
    p.show(2.5f);
    p.g.step(10 * kSecond);
    EXPECT_EQ(p.timer.TimerVal, -7.5f);
    EXPECT_FALSE(p.failed());
}

// Only the panel's first frame writes the plain number; shown again, it counts afresh.
TEST(TimeScriptTest, ShownAgainItKeepsItsLastTextUntilTheFirstTick) {
    TimerPanel p;
    p.show(300.0f);
    p.g.step(5 * kSecond);
    EXPECT_EQ(p.label.text, "295");
    fieldsOf(p.c).timerBg->setActive(false);
    p.g.step(3 * kSecond);
    // The count stands still while the panel is hidden: three seconds pass and 295 is unchanged.
    EXPECT_EQ(p.timer.TimerVal, 295.0f);
    p.show(100.0f);
    p.g.step(kSecond - 1);
    EXPECT_EQ(p.label.text, "295");
    p.g.step();
    EXPECT_EQ(p.label.text, "99");
}

TEST(TimeScriptTest, TheSecondaryObjectiveStartsItFromTheLevelsTime) {
    GameplayFixture::Options level4;
    level4.level = 4;
    GameplayFixture g(level4);
    Gameplay_Script_Handler& c = g.controller();
    auto& label = *g.world.createObject("TimerLabel", fieldsOf(c).timerBg.get())->addComponent<engine::Text>();
    // TimerPanel is not used here, because the starting time has to come from the controller and
    // not from the test. The label must be bound before the panel appears, or the first number
    // would have nowhere to go.
    fieldsOf(c).timerBg->getComponent<TimeScript>()->TimerText = &label;
    c.Ok_dailoug_pressedSec();
    g.step();
    EXPECT_EQ(label.text, "40");
    g.step(kSecond);
    EXPECT_EQ(label.text, "39");
}

// ---- GTimer ---------------------------------------------------------------------------------

struct GTimerTest : testing::Test {
    engine::World world;
    engine::GameObject& object = *world.createObject("Timer");
    GTimer& timer = *object.addComponent<GTimer>();
    engine::Text& label = *world.createObject("Label")->addComponent<engine::Text>();
    engine::Image& image = *world.createObject("Ring")->addComponent<engine::Image>();
    engine::Image& bar = *world.createObject("Bar")->addComponent<engine::Image>();

    void SetUp() override {
        timer.timerLabel = &label;
        timer.timerImage = &image;
        timer.timerBar = &bar;
    }
    void step(int frames = 1) {
        // Each frame lasts 1/60 s, so step(kSecond) is one second up to float rounding.
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60.0);
    }
};

// The first frame loads CurrentTime from the duration and fills both images, but does not start
// the count. Most tests below step once before starting, to have this behind them.
TEST_F(GTimerTest, ItsFirstFrameFillsItUp) {
    timer.time = 3.0f;
    image.setFillAmount(0.2f);
    bar.setFillAmount(0.2f);
    step();
    EXPECT_EQ(timer.CurrentTime, 3.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_FALSE(timer.TimerEnabled);
}

TEST_F(GTimerTest, CountsDownOnFrameTimeAndStopsAtZero) {
    step();
    timer.StartTimer(2.0f);
    step(kSecond);
    EXPECT_NEAR(timer.GetRemaingSeconds(), 1.0f, 1e-4f);
    // The fill is the share of time left: 1 s of 2 s gives 0.5.
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(label.text, "00:01");
    step(kSecond - 1);
    EXPECT_TRUE(timer.TimerEnabled);
    // This ends on frame 121, not 120: summing 1/60 s in floats may leave a sliver above zero at
    // the exact frame. The time is then held at exactly 0.
    step(2);
    EXPECT_FALSE(timer.TimerEnabled);
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    EXPECT_EQ(label.text, "00:00");
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(GTimerTest, TheLabelRoundsToTheNearestWholeSecond) {
    const std::pair<float, const char*> cases[] = {
        {125.2f, "02:05"},
        {60.2f, "01:00"},
        {9.4f, "00:09"},
        {0.3f, "00:00"},
        // The last half second of a minute reads 60.
        {59.6f, "00:60"},
        {119.7f, "01:60"},
    };
    step();
    for (const auto& [left, text] : cases) {
        timer.StartTimer(200.0f);
        // The coming frame takes its own length off before writing the label, so that length is
        // added here. Minutes are split off before the seconds are rounded: 119.7 is 1 minute and
        // 59.7 s, hence "01:60".
        timer.CurrentTime = left + world.deltaTime();
        step();
        EXPECT_EQ(label.text, text) << left;
    }
}

// SetTimer and SkipTimer change only the time. A skipped timer still reports itself as running
// until its next frame finds 0.
TEST_F(GTimerTest, SkipSetAndResetLeaveTheRunningStateAlone) {
    step();
    timer.StartTimer(5.0f);
    timer.SetTimer(10.0f);
    EXPECT_TRUE(timer.TimerEnabled);
    EXPECT_EQ(timer.CurrentTime, 10.0f);
    timer.SkipTimer();
    EXPECT_TRUE(timer.TimerEnabled);
    step();
    EXPECT_FALSE(timer.TimerEnabled);  // stopped on its next frame
    timer.SetTimer(4.0f);
    EXPECT_FALSE(timer.TimerEnabled);
    timer.SkipTimer();
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    EXPECT_FALSE(timer.TimerEnabled);
    // Without a duration it starts from the last one set, 4, which SkipTimer did not erase.
    timer.StartTimer();
    EXPECT_EQ(timer.CurrentTime, 4.0f);
    EXPECT_TRUE(timer.TimerEnabled);
}

// Each display is optional: unbound ones are passed over and the count still finishes, 0.5 s being
// over well within 60 frames.
TEST_F(GTimerTest, CountsWithoutALabelOrImages) {
    timer.timerLabel = nullptr;
    timer.timerImage = nullptr;
    timer.timerBar = nullptr;
    step();
    timer.StartTimer(0.5f);
    step(kSecond);
    EXPECT_FALSE(timer.TimerEnabled);
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    EXPECT_EQ(label.text, "");
}

// The same name reaches both forms, chosen by whether an argument is passed.
TEST_F(GTimerTest, ScenesStartItByName) {
    step();
    EXPECT_TRUE(engine::callMethod(timer, "StartTimer", 3.0f));
    EXPECT_TRUE(timer.TimerEnabled);
    EXPECT_EQ(timer.CurrentTime, 3.0f);
    EXPECT_TRUE(engine::callMethod(timer, "SkipTimer"));
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    EXPECT_TRUE(engine::callMethod(timer, "StartTimer"));
    EXPECT_EQ(timer.CurrentTime, 3.0f);
}

// A scene binds both forms by the one name: with a duration, and without one to start
// again from the duration it has.
TEST(GTimerBindingTest, ButtonsStartItWithOrWithoutADuration) {
    // The scene names its components as text, so the types have to be registered before it is
    // loaded.
    registerGameTypes();
    engine::World world;
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(engine::parseScene(R"({"objects": [
      {"id": "timer", "name": "Timer", "components": [{"type": "GTimer", "time": 4.0}]},
      {"name": "Restart", "components": [{"type": "Button", "onClick": [
        {"target": "timer", "component": "GTimer", "method": "StartTimer"}]}]},
      {"name": "Start", "components": [{"type": "Button", "onClick": [
        {"target": "timer", "component": "GTimer", "method": "StartTimer", "arg": 9.0}]}]}]})",
                                   "timer.json", doc, error))
        << error;
    ASSERT_EQ(engine::loadScene(world, doc, "timer.json"), std::vector<std::string>{});
    world.frame(1.0 / 60.0);
    GTimer& timer = *world.find("/Timer")->getComponent<GTimer>();
    world.find("/Restart")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(timer.TimerEnabled);
    EXPECT_EQ(timer.CurrentTime, 4.0f);
    world.find("/Start")->getComponent<engine::Button>()->click();
    // The argument replaces the duration as well as the current time, so a later restart would
    // begin from 9 instead of the scene's 4.
    EXPECT_EQ(timer.time, 9.0f);
    EXPECT_EQ(timer.CurrentTime, 9.0f);
}

}  // namespace
}  // namespace game
