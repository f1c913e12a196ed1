// The task chain of every level and the controller's small task operations.
#include <gtest/gtest.h>

#include <set>

#include "engine/media/Animator.h"
#include "engine/media/Audio.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/mission/TimeScript.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// A level run past its loading screen, with the HUD shown and the timer running.
struct LevelRun {
    // The timer gets its value before its panel is switched on, since an active timer at zero
    // fails the level. Setting levelTasks last puts the run at any step without playing the
    // earlier ones, so whatever those steps would have switched on is still in its starting state.
    explicit LevelRun(int level, int tasks = 0) : g({.level = level}), c(g.controller()), f(fieldsOf(c)) {
        g.advance(2.0);
        f.objective_dailoug->setActive(false);
        c.show_all_game_play_buttons();
        f.timerBg->getComponent<TimeScript>()->TimerVal = 100.0f;  // a zero would fail the level
        f.timerBg->setActive(true);
        f.levelTasks = tasks;
    }
    bool hudShown() const { return f.gp_1->activeSelf() && f.gp_2->activeSelf() && f.gp_3->activeSelf(); }
    // Not the opposite of hudShown: with only some of the three groups visible, both return false.
    bool hudHidden() const { return !f.gp_1->activeSelf() && !f.gp_2->activeSelf() && !f.gp_3->activeSelf(); }
    // A closed dialog gives an empty string, which is how the tables below write a step that opens
    // none. Text left over in a closed dialog is therefore not mistaken for a new objective.
    std::string objective() const {
        return f.secObjective_dailoug->activeSelf() ? g.dialogText(*f.secObjective_dailoug) : "";
    }
    bool musicIsBackground() const { return g.soundManager()->musicSource()->clip == f.BackgroundSounds[0]; }
    std::string radioClip() const { return f.playerCar->getComponent<engine::AudioSource>()->clip.name; }

    // Declared ahead of the two references because they are bound to objects that the fixture
    // creates, and members are initialised in the order of declaration.
    GameplayFixture g;
    Gameplay_Script_Handler& c;
    MissionFields& f;
};

// Each row starts a new level at the given step, sends one report and reads the result before any
// frame has run. The table thus holds only what a step does at once; delayed effects, such as the
// later completion of levels 7 and 8, are checked in tests of their own.
TEST(TaskChainTest, EachStepDoesItsLevelsActions) {
    struct Case {
        // The value of levelTasks before the report, counted from 0. The handler acts on that step
        // and leaves the counter one higher.
        int level, step;
        std::string objective;                 // empty: no dialog opened
        std::vector<std::string> activated;    // objects switched on
        std::vector<std::string> deactivated;  // objects switched off
        bool overlay;                          // the fade or a cutscene shows the overlay at once; false: no overlay
        bool music;                            // BackgroundSounds[0] as music
        bool hudHidden;
        // True for the final steps of levels 1 and 10 only. Other rows also hide the buttons but
        // have a cutscene or fade to get through first.
        bool complete;  // the level-complete dialog at once
    } cases[] = {
        {1, 0, "Objective 0", {"PoliceCar", "PoliceCarEntry"}, {}, true, false, false, false},
        {1, 1, "", {}, {}, true, false, true, true},
        {2, 0, "Objective 4", {"FireTruck", "FireTruckEntry"}, {}, true, true, false, false},
        {2, 1, "", {}, {}, true, false, true, false},
        {3, 0, "Objective 3", {"PoliceCar", "PoliceCarEntry"}, {}, true, true, false, false},
        {3, 2, "", {"/Cutscenes/Cutscene4"}, {}, true, false, true, false},
        {4, 0, "Objective 8", {}, {}, false, false, false, false},
        {4, 1, "", {}, {"TimerPanel"}, true, false, true, false},
        {5, 0, "Objective 3", {"MinigunCar", "MinigunCarEntry"}, {}, true, true, false, false},
        {5, 2, "", {"/Cutscenes/Cutscene4"}, {}, true, false, true, false},
        {6, 0, "", {"/Cutscenes/Cutscene11"}, {"TimerPanel"}, false, false, true, false},
        {7, 0, "Objective 3", {"PoliceCar", "PoliceCarEntry"}, {}, true, true, false, false},
        {7, 1, "Objective 1", {}, {}, false, false, false, false},
        {8, 0, "Objective 3", {"MinigunCar", "MinigunCarEntry"}, {}, true, true, false, false},
        {8, 1, "Objective 1", {}, {}, false, false, false, false},
        {9, 0, "Objective 9", {"PoliceCar", "PoliceCarEntry"}, {}, true, true, false, false},
        {9, 1, "", {}, {}, true, false, false, false},
        {10, 0, "Objective 5", {"PoliceCar", "PoliceCarEntry"}, {}, true, false, false, false},
        {10, 1, "", {}, {}, true, false, true, true},
        {11, 0, "", {}, {}, true, false, false, false},
        {12, 0, "", {}, {}, true, false, false, false},
        {13, 0, "", {"CollectingToys"}, {"CityMap"}, true, false, true, false},
    };
    for (const Case& k : cases) {
        LevelRun r(k.level, k.step);
        SCOPED_TRACE("level " + std::to_string(k.level) + " step " + std::to_string(k.step));
        r.c.taskHandler(k.level);
        EXPECT_EQ(r.f.levelTasks, k.step + 1);
        EXPECT_EQ(r.objective(), k.objective);
        for (const auto& name : k.activated) EXPECT_TRUE(r.g.object(name).activeSelf()) << name;
        for (const auto& name : k.deactivated) EXPECT_FALSE(r.g.object(name).activeSelf()) << name;
        EXPECT_EQ(r.f.fadeToBlack->activeSelf(), k.overlay);
        EXPECT_EQ(r.musicIsBackground(), k.music);
        EXPECT_EQ(r.hudHidden(), k.hudHidden);
        EXPECT_EQ(r.f.level_complete->activeSelf(), k.complete);
    }
}

// Sequences are stopped and replaced by name, so each row must start its own under the name
// its method is registered with, and nothing besides.
TEST(TaskChainTest, StepsStartTheirSequencesUnderTheirOwnNames) {
    struct Case {
        int level, step;
        std::vector<const char*> sequences;
    } cases[] = {
        {1, 0, {"initFadeToBlack", "RadioCoroutine"}},
        {2, 1, {"initFadeToBlack"}},
        {3, 2, {"initFadeToBlack", "cutscene_5"}},
        {4, 1, {"cutscene10_2"}},
        {5, 2, {"initFadeToBlack", "cutscene_5"}},
        {6, 0, {"cutscene8_2"}},
        {9, 0, {"initFadeToBlack", "RadioCoroutine"}},
        {9, 1, {"CutSceneLevel9_1"}},
        {11, 0, {"cutscene11_2"}},
        {12, 0, {"cutscene12_2"}},
        {13, 0, {"initFadeToBlack"}},
    };
    for (const Case& k : cases) {
        LevelRun r(k.level, k.step);
        SCOPED_TRACE("level " + std::to_string(k.level) + " step " + std::to_string(k.step));
        // Sequences from the start of the level may still be running, so the counts below are
        // taken relative to this one.
        const int before = r.c.runningSequences();
        r.c.taskHandler(k.level);
        EXPECT_EQ(r.c.runningSequences(), before + int(k.sequences.size()));
        for (const char* name : k.sequences) {
            const int running = r.c.runningSequences();
            // Stopping by name lowers the count only if a sequence runs under exactly that name.
            // For level 1, step 0, the count goes from two above the start to one above and then
            // back to it; a misspelt name would leave it unchanged and fail.
            r.c.stopSequence(name);
            EXPECT_EQ(r.c.runningSequences(), running - 1) << name;
        }
    }
}

// The two closings that share a shape show their own level's shot.
TEST(TaskChainTest, TheClosingsOfLevelsElevenAndTwelveShowTheirOwnShot) {
    struct Case {
        int level;
        // Indexes into Cutscene_level_1. Each level's shot is the other one's forbidden shot, so
        // swapping the two closings fails both rows.
        size_t shot, other;
    } cases[] = {{11, 19, 21}, {12, 21, 19}};
    for (const Case& k : cases) {
        LevelRun r(k.level);
        SCOPED_TRACE("level " + std::to_string(k.level));
        r.c.taskHandler(k.level);
        r.g.advance(1.0);
        EXPECT_TRUE(r.f.Cutscene_level_1[k.shot]->activeSelf());
        EXPECT_FALSE(r.f.Cutscene_level_1[k.other]->activeSelf());
    }
}

// Some of these steps are gaps between rows, such as step 1 of level 3, which acts on 0 and 2;
// others lie past the last row, such as step 7 of level 4. The report must still raise the
// counter, or the chain would stick at the gap and never reach the next row.
TEST(TaskChainTest, StepsWithoutARowOnlyCount) {
    struct Case {
        int level, step;
    } cases[] = {{3, 1}, {5, 1}, {7, 2}, {8, 2}, {8, 3}, {1, 2}, {4, 7}, {13, 1}};
    for (const Case& k : cases) {
        LevelRun r(k.level, k.step);
        SCOPED_TRACE("level " + std::to_string(k.level) + " step " + std::to_string(k.step));
        r.c.taskHandler(k.level);
        EXPECT_EQ(r.f.levelTasks, k.step + 1);
        EXPECT_EQ(r.objective(), "");
        EXPECT_TRUE(r.hudShown());
        EXPECT_FALSE(r.f.fadeToBlack->activeSelf());
        EXPECT_FALSE(r.musicIsBackground());
        // The delayed completions take one second, so this wait would bring out one that was
        // started by mistake.
        r.g.advance(1.0);
        EXPECT_FALSE(r.f.level_complete->activeSelf());
    }
}

// Levels run from 1 to 13. A report for 0, 14 or -1 must not count, as it would push the running
// level one step ahead. callTaskHandler takes no number and reports for the selected level, here
// 3.
TEST(TaskChainTest, ReportsForNoLevelLeaveTheCounter) {
    LevelRun r(3);
    for (int level : {0, 14, -1}) r.c.taskHandler(level);
    EXPECT_EQ(r.f.levelTasks, 0);
    r.c.callTaskHandler();
    EXPECT_EQ(r.f.levelTasks, 1);
    EXPECT_TRUE(r.f.playerCar->activeSelf());  // level 3 step 0, through selectedLevel_Prefs
}

TEST(TaskChainTest, TheStepsOfLevelsOneAndTenPlaceTheCarAtTheVehicleMark) {
    for (int level : {1, 10}) {
        LevelRun r(level);
        r.c.taskHandler(level);
        EXPECT_NEAR(glm::distance(r.f.playerCar->position(), r.g.levelRoot(level).child(0)->position()), 0.0f, 1e-4f);
    }
}

// The first log line comes with each report, the second only with the report that finds step 0.
// Two reports therefore give two of one and one of the other, while the counter goes to 2.
TEST(TaskChainTest, LevelThirteenLogsEveryReport) {
    LevelRun r(13);
    r.c.taskHandler(13);
    r.c.taskHandler(13);
    EXPECT_EQ(r.g.loggedCount("Out HEre"), 2);
    EXPECT_EQ(r.g.loggedCount("In HEre"), 1);
    EXPECT_EQ(r.f.levelTasks, 2);
}

// Five reports walk through steps 0 to 4. Each line must appear exactly once, so a step that logs
// twice or is run again shows up here.
TEST(TaskChainTest, LevelEightLogsItsSteps) {
    LevelRun r(8);
    for (int i = 0; i < 5; ++i) r.c.taskHandler(8);
    for (const char* line : {"TASKE0000", "TASKE222", "TASKE33333"}) EXPECT_EQ(r.g.loggedCount(line), 1) << line;
    EXPECT_TRUE(r.g.object("BriefingSound").getComponent<engine::AudioSource>()->isPlaying());
}

// The completion dialog appears on frame 60 after the last step. One more report still counts, so
// level 7 goes from 3 to 5 over the two calls, but it must not turn the completed level into a
// failed one.
TEST(TaskChainTest, TheLastStepsOfLevelsSevenAndEightCompleteOneSecondLater) {
    struct Case {
        int level, step;
    } cases[] = {{7, 3}, {8, 4}};
    for (const Case& k : cases) {
        LevelRun r(k.level, k.step);
        SCOPED_TRACE("level " + std::to_string(k.level));
        r.c.taskHandler(k.level);
        r.g.step(59);
        EXPECT_FALSE(r.f.level_complete->activeSelf());
        r.g.step();
        EXPECT_TRUE(r.f.level_complete->activeSelf());
        // A later report changes nothing visible.
        r.c.taskHandler(k.level);
        r.g.step(60);
        EXPECT_FALSE(r.f.level_fail->activeSelf());
        EXPECT_EQ(r.f.levelTasks, k.step + 2);
    }
}

TEST(TaskChainTest, LevelTwosSecondStepEndsTheProtocolCountdown) {
    LevelRun r(2, 1);
    r.f.Protocol_Detection_Script->shouldLoop = true;
    r.c.taskHandler(2);
    EXPECT_FALSE(r.f.Protocol_Detection_Script->shouldLoop);
}

// The lower bound is included and the upper is not: bounds 0 and 5 give clips 0 to 4, bounds 1 and
// 3 give clips 1 and 2. Comparing whole sets catches both a clip outside the bounds and one that
// is never drawn.
TEST(TaskChainTest, TheRadioDrawsFromItsBoundsEveryFifteenSeconds) {
    struct Case {
        int lower, upper;
        std::set<std::string> clips;
    } cases[] = {{0, 5, {"radio0", "radio1", "radio2", "radio3", "radio4"}}, {1, 3, {"radio1", "radio2"}}};
    for (const Case& k : cases) {
        LevelRun r(1);
        r.f.playerCar->setActive(true);
        std::set<std::string> heard;
        // Each start picks a clip at once, so no frames are needed between draws. With an even
        // draw from five clips, 200 tries make a missing clip practically impossible.
        for (int i = 0; i < 200; ++i) {
            MissionTesting::tasks(r.c).startRadio(k.lower, k.upper);
            heard.insert(r.radioClip());
        }
        EXPECT_EQ(heard, k.clips) << k.lower << ".." << k.upper;
    }
    LevelRun r(9);
    r.f.playerCar->setActive(true);
    MissionTesting::tasks(r.c).startRadio(1, 3);
    auto* radio = r.f.playerCar->getComponent<engine::AudioSource>();
    // Fifteen seconds are 900 frames. One frame earlier the first clip has ended and the source is
    // silent; on the next the loop plays again, and a time of 0 shows that the clip has only just
    // begun.
    r.g.step(899);
    EXPECT_FALSE(radio->isPlaying());  // a radio clip is shorter than the pause between them
    r.g.step();
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_FLOAT_EQ(radio->time(), 0.0f);
}

// The radio chatter the steps start: level 1's car draws from all five clips, level 9's from
// clips 1 and 2; the first clip comes at once. Other seeds give the other draws.
TEST(TaskChainTest, TheStepsStartTheirLevelsRadio) {
    const struct {
        int level;
        std::set<std::string> clips;
    } cases[] = {{1, {"radio0", "radio1", "radio2", "radio3", "radio4"}}, {9, {"radio1", "radio2"}}};
    for (const auto& k : cases) {
        std::set<std::string> heard;
        // One report yields one immediate draw, so a new level is built for each seed. The reseed
        // has to come before the report, because the draw happens inside it; the same seed would
        // repeat the same clip.
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            LevelRun r(k.level);
            r.g.world.random().reseed(seed);
            r.c.taskHandler(k.level);
            EXPECT_TRUE(r.f.playerCar->getComponent<engine::AudioSource>()->isPlaying()) << seed;
            heard.insert(r.radioClip());
        }
        EXPECT_EQ(heard, k.clips) << "level " << k.level;
    }
}

TEST(TaskChainTest, ARadioClipMissingFromTheListIsSkippedAndTheLoopGoesOn) {
    LevelRun r(1);
    r.f.playerCar->setActive(true);
    r.f.RadioSounds.clear();
    // With bounds 1 and 2 the only possible draw is 1, which makes the logged index predictable.
    // One message comes at once and one after 15 seconds, so a count of 2 shows that the loop
    // outlived the missing clip.
    MissionTesting::tasks(r.c).startRadio(1, 2);
    r.g.advance(15.0);
    EXPECT_EQ(r.g.loggedCount("Gameplay_Script_Handler: no entry 1 in RadioSounds"), 2);
    EXPECT_FALSE(r.f.playerCar->getComponent<engine::AudioSource>()->isPlaying());
}

// Level 3's first step both changes the music and brings the car. The car must still appear when
// the music has nowhere to play.
TEST(TaskChainTest, MusicWithoutASoundManagerIsSkipped) {
    GameplayFixture g({.level = 3, .soundManager = false});
    g.controller().taskHandler(3);
    EXPECT_TRUE(g.logged("Gameplay_Script_Handler: no sound manager for the music"));
    EXPECT_TRUE(fieldsOf(g.controller()).playerCar->activeSelf());
}

// Arguments 1 and 2 both leave the siren and its lights on, while 0 turns them off. The button on
// screen is the one for the next action, so mSirenOff shows while the siren sounds and mSirenOn
// while it is silent.
TEST(TaskChainTest, TheSirenOffersTheOppositeButton) {
    LevelRun r(3);
    auto* siren = r.g.object("GameplayController").getComponent<engine::AudioSource>();
    auto lights = [&] { return r.f.SirenLights[0]->activeSelf() && r.f.SirenLights[1]->activeSelf(); };
    r.c.PlaySirenSound(1);
    EXPECT_TRUE(siren->enabled());
    EXPECT_TRUE(lights());
    EXPECT_FALSE(r.f.mSirenOn->activeSelf());
    EXPECT_TRUE(r.f.mSirenOff->activeSelf());
    r.c.PlaySirenSound(2);
    EXPECT_TRUE(siren->enabled());
    EXPECT_TRUE(lights());
    EXPECT_TRUE(r.f.mSirenOff->activeSelf());
    r.c.PlaySirenSound(0);
    EXPECT_FALSE(siren->enabled());
    EXPECT_FALSE(r.f.SirenLights[0]->activeSelf() || r.f.SirenLights[1]->activeSelf());
    EXPECT_TRUE(r.f.mSirenOn->activeSelf());
    EXPECT_FALSE(r.f.mSirenOff->activeSelf());
}

// The button toggles between two texts, and a third press returns to the first. The dialog stays
// open in between, so each press must replace the text of an open dialog. The object states at the
// end are those after the third press.
TEST(TaskChainTest, TheBreakfastButtonAlternatesItsObjectives) {
    LevelRun r(6);
    const char* expected[] = {"Objective 7", "Objective 1", "Objective 7"};
    for (const char* objective : expected) {
        r.c.BreakfastHandler();
        EXPECT_EQ(r.objective(), objective);
    }
    EXPECT_EQ(r.g.loggedCount("I am Clicked"), 3);
    EXPECT_TRUE(r.f.mBreakfast->activeSelf());
    EXPECT_FALSE(r.f.mBreakFastOnStove->activeSelf());
    EXPECT_FALSE(r.f.mCrouchBtn->activeSelf());
}

// Both sequences are started by name in the same frame. The overlay is up at once, while the quiz
// objective and the scanner wait for frame 60.
TEST(TaskChainTest, TheOpenersWaitOneSecond) {
    LevelRun r(11);
    engine::callMethod(r.c, "Quiz_CoRoutine");
    engine::callMethod(r.c, "EyeScannerCoroutine");
    EXPECT_TRUE(r.f.fadeToBlack->activeSelf());
    r.g.step(59);
    EXPECT_EQ(r.objective(), "");
    EXPECT_FALSE(r.f.EyeScanner->activeSelf());
    r.g.step();
    EXPECT_EQ(r.objective(), "Objective 10");
    EXPECT_TRUE(r.f.EyeScanner->activeSelf());
    EXPECT_TRUE(r.f.fadeToBlack->getComponent<engine::Animator>()->getBool("fadeToBlack"));
}

TEST(TaskChainTest, TheModelSwapPutsThePlayerWhereTheSecondModelStood) {
    LevelRun r(6);
    // Sets up the state before the swap, with the second model in use and the player's own hidden.
    // After 120 frames the two change places.
    r.f.thirdPersonPlayer->setActive(false);
    r.f.thirdPersonPlayer2->setActive(true);
    engine::callMethod(r.c, "ChangeCivilianModel");
    r.g.step(119);
    EXPECT_FALSE(r.f.thirdPersonPlayer->activeSelf());
    r.g.step();
    EXPECT_TRUE(r.f.thirdPersonPlayer->activeSelf());
    EXPECT_FALSE(r.f.thirdPersonPlayer2->activeSelf());
    // The second model is inactive by now but keeps its position and rotation, so it can still
    // serve as the mark for the player.
    EXPECT_NEAR(glm::distance(r.f.thirdPersonPlayer->position(), r.f.thirdPersonPlayer2->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(r.f.thirdPersonPlayer->rotation(), r.f.thirdPersonPlayer2->rotation())), 1.0f, 1e-5f);
}

// Clothes and trousers are separate: the clothes are objects switched on and off, the trousers one
// material whose texture is exchanged. Each handler must change both, and the return to civilian
// clothes has to undo the first call completely.
TEST(TaskChainTest, OutfitsSwitchClothesAndTrouserTexture) {
    LevelRun r(2);
    r.c.fireFighterClothesHandler();
    EXPECT_FALSE(r.f.civilClothes->activeSelf());
    EXPECT_TRUE(r.f.fireFighterClothes->activeSelf());
    EXPECT_EQ(r.f.pantsMaterial->mainTexture, r.f.firefighterClothes_tex);
    r.c.civilClothesHandler();
    EXPECT_TRUE(r.f.civilClothes->activeSelf());
    EXPECT_FALSE(r.f.fireFighterClothes->activeSelf());
    EXPECT_EQ(r.f.pantsMaterial->mainTexture, r.f.civilClothes_tex);
}

// The trigger is found by its place among the children, not by name. A child added behind it in a
// level root would be switched on in its stead.
TEST(TaskChainTest, TheLevelCompleteTriggerIsTheRootsLastChild) {
    LevelRun r(5);
    GameObject& root = r.g.levelRoot(5);
    r.c.enableLevelCompleteTrigger();
    EXPECT_TRUE(root.child(root.childCount() - 1)->activeSelf());
}

}  // namespace
}  // namespace game
