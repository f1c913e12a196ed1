// The cutscenes of levels 4 to 6 as their starters run them: the briefing's OK, the task
// chain, and the gangster vehicle for the breakdown.
#include <gtest/gtest.h>

#include "game/mission/MissionTesting.h"
#include "game/mission/TimeScript.h"
#include "game/tests/cutscenes/CutsceneTimeline.h"

namespace game {
namespace {

// The closings come while the HUD buttons and the level timer are up.
std::function<void(Stage&)> closingAfter(int reports, float timerSeconds) {
    return [reports, timerSeconds](Stage& s) {
        fieldsOf(s.c).levelTasks = reports;
        s.c.show_all_game_play_buttons();
        fieldsOf(s.c).timerBg->getComponent<TimeScript>()->TimerVal = timerSeconds;
        fieldsOf(s.c).timerBg->setActive(true);
    };
}

std::function<void(Stage&)> reportsSoFar(int reports) {
    return [reports](Stage& s) { fieldsOf(s.c).levelTasks = reports; };
}

const auto kBreakdown = onHost(&MissionCutscenes::cutscene_GangsterCarBroken, "cutscene_GangsterCarBroken");

const CutsceneCase kCases[] = {
    // The root's child 0 goes with the root; the mini-map's camera draws on top from then on.
    {"Level4Opening",
     4,
     nullptr,
     {{0, briefingOk}},
     5,
     {"0.00: +cut13 +cut13/0", "1.60: +fade", "2.00: +hud", "2.60: -fade",
      "4.60: -cut13 " + kWalkingBack + " +city miniMapDepth=1 music=background0"}},
    // Root 14 and the overlay are left on; the dialog comes 3 s after the last step.
    {"Level4Closing",
     4,
     closingAfter(1, 40.0f),
     {{0, report}},
     10,
     {"0.00: +fade -hud -timer tasks=2", "1.00: -fade +cut14 +cut14/0", "2.50: +fade", "3.50: -fade", "5.50: +fade",
      "8.50: +complete music="}},
    {"Level5Opening",
     5,
     nullptr,
     {{0, briefingOk}},
     10,
     {"0.00: +cut16", "2.00: +hud", "8.00: +fade -cut16", "9.00: -fade " + kWalkingBack}},
    // Root 17 stays on under the dialog.
    {"Level5Breakdown", 5, nullptr, {{0, kBreakdown}}, 6, {"0.00: +cut17", "5.00: +complete music="}},
    {"Level8BreakdownAdvancesTheChainAtOnce", 8, reportsSoFar(2), {{0, kBreakdown}}, 6, {"0.00: tasks=3"}},
    {"Level3BreakdownDoesNothing", 3, nullptr, {{0, kBreakdown}}, 6, {}},
    {"Level6Opening",
     6,
     nullptr,
     {{0, briefingOk}},
     10,
     {"0.00: +cut10 +cut10/0", "2.00: +hud", "8.00: +fade",
      "9.00: -fade -cut10 -cut10/0 +walker +walker/8 +cam +walkSet -driveSet -stopped objective=Objective 6 "
      "music=background0"}},
    // Game time freezes 1 s after the dialog, so the overlay's last step waits in it.
    {"Level6Closing",
     6,
     closingAfter(0, 49.0f),
     {{0, report}},
     8,
     {"0.00: +cut11 +cut11/0 -hud -timer tasks=1", "3.00: +fade", "4.00: -fade +complete music="}},
    {"Level6ClosingEndsTwoSecondsOfGameTimeAfterTheDialog",
     6,
     closingAfter(0, 49.0f),
     {{0, report}, {7, [](Stage& s) { s.g.world.setTimeScale(1.0f); }}},
     9,
     {"0.00: +cut11 +cut11/0 -hud -timer tasks=1", "3.00: +fade",
      "4.00: -fade +complete music=", "8.00: +fade -cut11 -cut11/0"}},
};

struct Levels4To6Test : testing::TestWithParam<CutsceneCase> {};

TEST_P(Levels4To6Test, RunsStepByStep) { EXPECT_EQ(runCase(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cutscenes, Levels4To6Test, testing::ValuesIn(kCases), CaseName());

TEST(Level6OpeningTest, LogsAsTheOverlayComesUp) {
    StagedLevel staged(6);
    briefingOk(staged.stage);
    staged.g.step(479);
    EXPECT_FALSE(staged.g.logged("coming"));
    staged.g.step();
    EXPECT_EQ(staged.g.loggedCount("coming"), 1);
}

}  // namespace
}  // namespace game
