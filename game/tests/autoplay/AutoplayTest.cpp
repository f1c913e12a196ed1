// The autoplay bot: its readings of the screens, its paths, and whole levels played through
// the host's input from the shipped content.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bot/Autoplay.h"
#include "bot/MiniGames.h"
#include "bot/NavGrid.h"
#include "engine/tests/LogCapture.h"

namespace {

bot::AutoplaySettings shippedContent() {
    bot::AutoplaySettings s;
    s.contentDir = PRECINCT_SOURCE_DIR "/content";
    s.secondsPerLevel = 240.0;
    return s;
}

TEST(AutoplayReading, SolvesTheQuizEquationAsShown) {
    struct Case {
        const char* text;
        bool sum;
        int answer;
    } cases[] = {{" 7 + 12 = ?", true, 19},
                 {" 3 - 9 = ?", true, -6},
                 {" 13 x 4 = ?", true, 52},
                 {"", false, 0},
                 {" 2 ? 3 = ?", false, 0}};
    for (const Case& c : cases) {
        int answer = 0;
        EXPECT_EQ(bot::MiniGames::solveEquation(c.text, answer), c.sum) << c.text;
        if (c.sum) {
            EXPECT_EQ(answer, c.answer) << c.text;
        }
    }
}

TEST(AutoplayReading, TakesTheCodeFromTheEndOfAHint) {
    EXPECT_EQ(bot::MiniGames::trailingDigits("The code is 4071"), "4071");
    EXPECT_EQ(bot::MiniGames::trailingDigits("Code: 0012  "), "0012");
    EXPECT_EQ(bot::MiniGames::trailingDigits("No digits here"), "");
}

// The homework is answered from the question on the sheet, never from the buttons' wiring:
// sums are worked out, the rest is what a pupil knows, and anything else is left alone.
TEST(AutoplayReading, AnswersTheHomeworkFromTheQuestionShown) {
    EXPECT_EQ(bot::MiniGames::answerTo("7 + 8 = ?"), "15");
    EXPECT_EQ(bot::MiniGames::answerTo(" 9 - 4 = ?"), "5");
    EXPECT_EQ(bot::MiniGames::answerTo("Capital of France?"), "Paris");
    EXPECT_EQ(bot::MiniGames::answerTo("  Plural of mouse? "), "mice");
    EXPECT_EQ(bot::MiniGames::answerTo("HOMEWORK SHEET"), "");
    EXPECT_EQ(bot::MiniGames::answerTo("Capital of Spain?"), "");
}

// A wall across the way: the path goes round its end and never through it.
TEST(AutoplayPaths, GoRoundAWall) {
    bot::NavGrid grid;
    grid.build({{"/Wall", {-10.0f, -2.0f, -0.5f}, {10.0f, 2.0f, 0.5f}}}, 0.8f, 1.0f);
    EXPECT_FALSE(grid.free({0.0f, 0.0f}));
    EXPECT_FALSE(grid.lineFree({0.0f, -5.0f}, {0.0f, 5.0f}));
    const std::vector<glm::vec2> path = grid.path({0.0f, -5.0f}, {0.0f, 5.0f});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), glm::vec2(0.0f, 5.0f));
    float widest = 0.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_TRUE(grid.free(path[i]));
        widest = std::max(widest, std::abs(path[i].x));
    }
    EXPECT_GT(widest, 10.0f);  // round the end of the wall
}

// Content may put a solid anywhere: the grid stays on the playable ground and a goal far
// away is unreachable, whatever the numbers.
TEST(AutoplayPaths, SolidsAndGoalsFarAwayAreLeftOut) {
    for (float far : {3e9f, -3e9f, 1e38f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        bot::NavGrid grid;
        grid.build({{"/Near", glm::vec3(-2.0f), glm::vec3(2.0f)},
                    {"/Far", {far - 2.0f, -2.0f, -2.0f}, {far + 2.0f, 2.0f, 2.0f}}},
                   0.8f, 1.0f);
        EXPECT_FALSE(grid.free({0.0f, 0.0f}));
        EXPECT_FALSE(grid.path({-10.0f, 0.0f}, {10.0f, 0.0f}).empty());
        EXPECT_TRUE(grid.path({-10.0f, 0.0f}, {far, 0.0f}).empty());
        EXPECT_TRUE(grid.path({far, 0.0f}, {10.0f, 0.0f}).empty());
        EXPECT_FALSE(grid.lineFree({-10.0f, 0.0f}, {far, 0.0f}));
        EXPECT_FALSE(grid.free({far, 0.0f}));
        EXPECT_FALSE(grid.free({std::nanf(""), 0.0f}));
    }
}

// Whole plays log thousands of lines; a failure tells its own reason.
class AutoplayLevel : public ::testing::TestWithParam<int>, protected engine::test::QuietLog {};
class AutoplayMenuFlow : public ::testing::Test, protected engine::test::QuietLog {};

TEST_P(AutoplayLevel, IsCompletedThroughInputAlone) {
    const bot::LevelRun run = bot::playLevel(shippedContent(), GetParam());
    EXPECT_TRUE(run.completed) << bot::describe(run);
    EXPECT_GT(run.frames, 0u);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayLevel, ::testing::Range(1, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Splash, menu, level list, each level in turn, Next (past the rate-us dialog after level 3),
// and the list shows the next level unlocked; level 13 last.
TEST_F(AutoplayMenuFlow, EveryLevelFromTheListUnlocksTheNext) {
    const std::vector<bot::LevelRun> runs = bot::playAll(shippedContent());
    ASSERT_EQ(runs.size(), 13u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].level, int(i) + 1);
        EXPECT_TRUE(runs[i].completed) << bot::describe(runs[i]);
    }
}

}  // namespace
