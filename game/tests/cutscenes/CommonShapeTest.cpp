// The fade, the cutscenes of the common shape and the three short ones, each watched frame
// by frame on the object it runs on; a pause, a second copy and a starter that goes away.
#include <gtest/gtest.h>

#include "game/mission/MissionTesting.h"
#include "game/tests/cutscenes/CutsceneTimeline.h"

namespace game {
namespace {

using Self = Gameplay_Script_Handler;
using Lines = std::vector<std::string>;

// Scene-started cutscenes run in level 13, which has none of its own.
constexpr int kQuietLevel = 13;

void showFade(Stage& s) { fieldsOf(s.c).fadeToBlack->setActive(true); }
void showRoot1(Stage& s) { fieldsOf(s.c).Cutscene_level_1[1]->setActive(true); }
void hostAway(Stage& s) { s.host.gameObject().setActive(false); }
// Level 3, two reports in: the third fades into cutscene_5.
void level3BeforeCutscene(Stage& s) {
    fieldsOf(s.c).levelTasks = 2;
    s.c.show_all_game_play_buttons();
}

const CutsceneCase kCases[] = {
    {"FullFade",
     kQuietLevel,
     nullptr,
     {{0, byName("initFadeToBlack", 1.0f)}},
     5,
     {"0.00: +fade", "2.00: +fadeBool", "4.00: -fade"}},
    {"SecondHalfOfTheFade",
     kQuietLevel,
     showFade,
     {{0, byName("initFadeToBlack", -1.0f)}},
     3,
     {"0.00: +fadeBool", "2.00: -fade"}},
    {"FadeAtHalfSpeedDoesNothing", kQuietLevel, nullptr, {{0, byName("initFadeToBlack", 0.5f)}}, 5, {}},
    {"FadeAtZeroDoesNothing", kQuietLevel, nullptr, {{0, byName("initFadeToBlack", 0.0f)}}, 5, {}},

    {"Cutscene3",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_3")}},
     6,
     {"0.00: +cut2 +cut2/0", "3.00: +fade", "4.00: -fade -cut2/0", "5.00: -cut2 " + kWalkingBack}},
    {"Cutscene4",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_4")}},
     8,
     {"0.00: +cut3 +cut3/0", "5.00: +fade", "6.00: -fade -cut3/0", "7.00: -cut3 +complete music="}},
    {"Cutscene5",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_5")}},
     11,
     {"0.00: +cut4 +cut4/0", "8.00: +fade", "9.00: -fade -cut4/0", "10.00: -cut4 " + kWalkingBack}},
    {"Cutscene7",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_7")}},
     8,
     {"0.00: +cut6 +cut6/0", "5.00: +fade", "6.00: -fade -cut6/0", "7.00: -cut6 " + kWalkingBack}},
    // The level-complete sequence starts at the end of the fade second; the overlay stays.
    {"Cutscene8",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_8")}},
     10,
     {"0.00: +cut7 +cut7/0", "4.00: +fade", "5.00: -cut7/0", "6.00: -cut7", "8.00: +complete music="}},
    {"Cutscene9",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_9")}},
     15,
     {"0.00: +cut8 +cut8/0", "12.00: +fade", "13.00: -fade -cut8/0", "14.00: -cut8 " + kWalkingBack}},
    {"Cutscene10",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_10")}},
     11,
     {"0.00: +cut9 +cut9/0", "6.00: +fade", "7.00: -cut9/0", "8.00: -cut9", "10.00: +complete music="}},

    // The fade it starts runs on beside the second player model.
    {"Cutscene1",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_1")}},
     6,
     {"0.00: +cut0 +cut0/0", "1.50: +fade -cut0 +walker2 +cam2 +walkSet -driveSet -stopped", "3.50: +fadeBool",
      "5.50: -fade"}},
    // Its overlay goes on and off within one frame.
    {"Cutscene2", kQuietLevel, showRoot1, {{0, byName("cutscene_2")}}, 3, {"1.50: -cut1 " + kWalkingBack}},
    {"Cutscene9_1",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene9_1")}},
     4,
     {"0.00: +cut12 +cut12/0", "2.00: +fade", "3.00: -fade -cut12 +cam +walker2 +walkSet -driveSet -stopped"}},

    // Level 2's briefing: cutscene_7 beside the walker coming back at 5.5 s, which takes
    // the overlay off half a second early.
    {"Level2Opening",
     2,
     nullptr,
     {{0, briefingOk}},
     8,
     {"0.00: +cut6 +cut6/0", "2.00: +hud", "5.00: +fade", "5.50: -fade " + kWalkingBack, "6.00: -cut6/0",
      "7.00: -cut6"}},
    // Level 3's opening and its third report: the fade and cutscene_5 share the overlay,
    // and showing it again starts its animation afresh.
    {"Level3Opening",
     3,
     nullptr,
     {{0, briefingOk}},
     11,
     {"0.00: +cut4 +cut4/0", "2.00: +hud", "8.00: +fade", "9.00: -fade -cut4/0", "10.00: -cut4 " + kWalkingBack}},
    {"Level3ThirdReport",
     3,
     level3BeforeCutscene,
     {{0, report}},
     11,
     {"0.00: +fade +cut4 +cut4/0 -hud tasks=3", "2.00: +fadeBool", "4.00: -fade", "8.00: +fade -fadeBool",
      "9.00: -fade -cut4/0", "10.00: -cut4 " + kWalkingBack}},
    // The same with the pause dialog open from 1 s to 3.5 s: the freeze comes 0.5 s in, so
    // every later step of the fade and the cutscene comes 2 s late.
    {"Level3ThirdReportWithAPause",
     3,
     level3BeforeCutscene,
     {{0, report}, {1.0, [](Stage& s) { s.c.pause_game_play(); }}, {3.5, [](Stage& s) { s.c.resume_game_play(); }}},
     13,
     {"0.00: +fade +cut4 +cut4/0 -hud tasks=3", "1.00: music=", "3.50: +hud music=gameplay_music", "4.00: +fadeBool",
      "6.00: -fade", "10.00: +fade -fadeBool", "11.00: -fade -cut4/0", "12.00: -cut4 " + kWalkingBack}},

    // Two copies run side by side, switching the same objects.
    {"Cutscene5StartedTwice",
     kQuietLevel,
     nullptr,
     {{0, byName("cutscene_5")}, {4, byName("cutscene_5")}},
     15,
     {"0.00: +cut4 +cut4/0", "8.00: +fade", "9.00: -fade -cut4/0", "10.00: -cut4 " + kWalkingBack, "12.00: +fade",
      "13.00: -fade"}},
    // Started on another object, a cutscene ends where it stands with that object...
    {"Cutscene5EndsWithItsStarter",
     kQuietLevel,
     nullptr,
     {{0, onHost(&MissionCutscenes::cutscene_5, "cutscene_5")}, {8.5, hostAway}},
     11,
     {"0.00: +cut4 +cut4/0", "8.00: +fade"}},
    // ... while what it has started on the controller goes on.
    {"Cutscene10_2LeavesTheDialogToTheController",
     kQuietLevel,
     nullptr,
     {{0, onHost(&MissionCutscenes::cutscene10_2, "cutscene10_2")}, {6, hostAway}},
     9,
     {"0.00: +fade", "1.00: -fade +cut14 +cut14/0", "2.50: +fade", "3.50: -fade", "5.50: +fade",
      "8.50: +complete music="}},
};

struct CommonShapeTest : testing::TestWithParam<CutsceneCase> {};

TEST_P(CommonShapeTest, RunsStepByStep) { EXPECT_EQ(runCase(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cutscenes, CommonShapeTest, testing::ValuesIn(kCases), CaseName());

// A root, a child or the overlay missing from the scene: logged once, the rest still runs.
TEST(CutsceneContentTest, MissingContentIsSkippedAndPlayStillComesBack) {
    StagedLevel staged(kQuietLevel);
    Self& c = staged.stage.c;
    fieldsOf(c).Cutscene_level_1.resize(4);  // no entry 4 for cutscene_5
    fieldsOf(c).fadeToBlack = nullptr;
    engine::callMethod(c, "cutscene_5");
    staged.g.advance(10.0);
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayer->activeSelf());
    EXPECT_TRUE(fieldsOf(c).thirdPersonControl->activeSelf());
    EXPECT_TRUE(staged.g.logged("Gameplay_Script_Handler: no entry 4 in Cutscene_level_1"));
    EXPECT_EQ(staged.g.loggedCount("Gameplay_Script_Handler: cutscene has no fadeToBlack"), 1);

    engine::GameObject& root = *fieldsOf(c).Cutscene_level_1[2];  // cutscene_3's, left without its shots
    while (root.childCount() > 0) root.child(0)->setParent(nullptr);
    fieldsOf(c).thirdPersonPlayerCam->setActive(false);
    engine::callMethod(c, "cutscene_3");
    staged.g.advance(5.0);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayerCam->activeSelf());
    EXPECT_EQ(staged.g.loggedCount("Gameplay_Script_Handler: cutscene has no Cutscene_level_1 entry 2 child 0"), 1);
}

}  // namespace
}  // namespace game
