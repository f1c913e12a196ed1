// Level start: reading the level, set-up and placements, the loading screen, the per-frame
// work.
#include <gtest/gtest.h>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/media/Audio.h"
#include "engine/ui/Joystick.h"
#include "game/mission/MissionTesting.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Compares the pose of an object with that of a mark. A quaternion and its negative describe the
// same rotation, so the sign of the dot product is dropped and a magnitude of 1 means equal
// orientation. The name is streamed so that a failure inside a loop tells which object was
// misplaced.
void expectAtMark(const GameObject& object, const GameObject& mark) {
    EXPECT_NEAR(glm::distance(object.position(), mark.position()), 0.0f, 1e-4f) << object.name;
    EXPECT_NEAR(std::abs(glm::dot(object.rotation(), mark.rotation())), 1.0f, 1e-5f) << object.name;
}

TEST(LevelStartTest, StartUpReadsTheLevelAndPreparesThePlay) {
    GameplayFixture g({.level = 4});
    Gameplay_Script_Handler& c = g.controller();
    EXPECT_EQ(fieldsOf(c).selectedLevel_Prefs, 4);
    EXPECT_EQ(fieldsOf(c).levelTasks, 0);
    ASSERT_EQ(fieldsOf(c).totalLevels.size(), size_t(GameplayFixture::kLevelRoots));
    // The list is indexed by the level number itself, with no shift by one: entry 4 is the root of
    // level 4.
    EXPECT_EQ(fieldsOf(c).totalLevels[4].get(), &g.levelRoot(4));
    EXPECT_TRUE(g.levelRoot(4).activeSelf());
    EXPECT_FALSE(g.levelRoot(3).activeSelf());
    EXPECT_EQ(g.world.store().getInt(keys::menuAdvertOwed), 1);
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    EXPECT_TRUE(g.logged("Hide Banner and Log Screen Event Call Sent"));
    EXPECT_TRUE(g.logged("loadNexrLevel"));
    SoundManager_Script& sound = *g.soundManager();
    EXPECT_EQ(sound.musicSource()->clip, sound.gpSound);
    EXPECT_TRUE(sound.musicSource()->isPlaying());
}

// A stored 0 must not reach the list of roots as an index; the controller turns it into level 1
// before it picks the root.
TEST(LevelStartTest, AnEmptyStorePlaysLevelOne) {
    GameplayFixture g({.level = 0});
    EXPECT_EQ(fieldsOf(g.controller()).selectedLevel_Prefs, 1);
    EXPECT_TRUE(g.levelRoot(1).activeSelf());
}

TEST(LevelStartTest, ALevelWithoutARootSetsNothingUpAndStillBriefs) {
    // One number below the range and two above it. 0 is left out because it is read as level 1 and
    // so has a root.
    for (int level : {-2, 14, 99}) {
        GameplayFixture g({.level = level});
        EXPECT_FALSE(g.logged("loadNexrLevel")) << level;
        EXPECT_TRUE(g.logged("Gameplay_Script_Handler: no level root for level " + std::to_string(level)));
        g.advance(2.0);
        // The briefing has no text for it, yet the dialog opens and the game goes on.
        EXPECT_TRUE(fieldsOf(g.controller()).objective_dailoug->activeSelf()) << level;
        g.controller().taskHandler(level);
        g.controller().level_complete_dailoug();
        // At 60 frames a second this runs one frame past a full second, so work that the two calls
        // above put off gets its chance to run. Nothing is asserted afterwards: the point is that
        // reports and the end of the level get by without a root.
        g.step(61);
    }
}

// Child 0 of a level root marks the vehicle and child 1 the walker. Each row names what start-up
// moves for that level, and the test also checks that the other vehicles stay put. Levels 11 and
// 12 have a test of their own, as they begin behind the wheel.
TEST(LevelStartTest, EachLevelPlacesItsVehicleAndWalker) {
    struct Case {
        int level;
        const char* vehicle;  // placed at child 0, or null
        bool walkerPlaced;
        bool miniMapHidden;
    } cases[] = {
        {1, nullptr, true, true},     {2, "FireTruck", true, true},  {3, "PoliceCar", true, true},
        {4, nullptr, true, false},    {5, "MinigunCar", true, true}, {6, nullptr, true, true},
        {7, "PoliceCar", true, true}, {8, "MinigunCar", true, true}, {9, "PoliceCar", true, false},
        {10, nullptr, true, true},    {13, nullptr, false, false},
    };
    const char* vehicles[] = {"FireTruck", "PoliceCar", "MinigunCar"};
    for (const Case& c : cases) {
        GameplayFixture g({.level = c.level});
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameObject& root = g.levelRoot(c.level);
        for (const char* name : vehicles) {
            // The null test must come first, since comparing a string with a null pointer is
            // undefined. Vehicles that the row does not name must still be at the origin, so a
            // set-up that moves the wrong car fails here even when the right one is also in place.
            if (c.vehicle && std::string(name) == c.vehicle) expectAtMark(g.object(name), *root.child(0));
            else EXPECT_EQ(g.object(name).position(), glm::vec3(0.0f)) << name;
        }
        GameObject& player = g.object("Player");
        if (c.walkerPlaced) expectAtMark(player, *root.child(1));
        else EXPECT_EQ(player.position(), glm::vec3(0.0f));
        EXPECT_EQ(g.object("MiniMap").activeSelf(), !c.miniMapHidden);
        EXPECT_TRUE(player.activeSelf());
        // Both sides are booleans, so the line is required for levels 1 and 10 and forbidden for
        // the other rows.
        EXPECT_EQ(g.logged("loadNexrLevelleveno+" + std::to_string(c.level)), c.level == 1 || c.level == 10);
    }
}

// Here the car at child 0 is already under the player's control and the vehicle camera follows it.
// The walker, its camera and the prompt object for entering the car must all be off, or two
// control schemes would be live at once.
TEST(LevelStartTest, LevelsElevenAndTwelveStartInTheCar) {
    for (int level : {11, 12}) {
        GameplayFixture g({.level = level});
        SCOPED_TRACE("level " + std::to_string(level));
        Gameplay_Script_Handler& c = g.controller();
        expectAtMark(*fieldsOf(c).playerCar, *g.levelRoot(level).child(0));
        EXPECT_TRUE(fieldsOf(c).playerCar->getComponent<engine::VehicleController>()->acceptDrivingInput);
        EXPECT_TRUE(fieldsOf(c).vehicleCam->activeSelf());
        auto* follow = fieldsOf(c).vehicleCam->getComponent<engine::FollowCamera>();
        EXPECT_EQ(follow->target.get(), fieldsOf(c).playerCar.get());
        EXPECT_FLOAT_EQ(follow->distance, 6.0f);
        EXPECT_FLOAT_EQ(follow->height, 3.0f);
        EXPECT_FALSE(fieldsOf(c).thirdPersonPlayerCam->activeSelf());
        EXPECT_FALSE(fieldsOf(c).thirdPersonPlayer->activeSelf());
        EXPECT_FALSE(fieldsOf(c).playerCarEnter->activeSelf());
        EXPECT_TRUE(fieldsOf(c).miniMap->activeSelf());
    }
}

// The set-up of a level uses that level's marks, whichever level is stored.
TEST(LevelStartTest, SettingUpALevelPlacesAtItsOwnMarks) {
    // Start-up of level 13 places neither car nor walker, so the poses checked below can only come
    // from the calls to loadNextLevel. The second call, for level 12, shows that the car moves on
    // to the new marks although 13 is still the level that was started.
    GameplayFixture g({.level = 13});
    Gameplay_Script_Handler& c = g.controller();
    c.loadNextLevel(3);
    EXPECT_TRUE(g.levelRoot(3).activeSelf());
    expectAtMark(*fieldsOf(c).playerCar, *g.levelRoot(3).child(0));
    expectAtMark(*fieldsOf(c).thirdPersonPlayer, *g.levelRoot(3).child(1));
    c.loadNextLevel(12);
    expectAtMark(*fieldsOf(c).playerCar, *g.levelRoot(12).child(0));
}

// Records, as level 7's content wakes, whether the city is still there.
class CityWatch : public engine::Behaviour {
public:
    ENGINE_TYPE(CityWatch)
    static void describe(engine::Describe<CityWatch>&) {}
    // Holds -1 until an awake has run, then 0 for a hidden city or 1 for a visible one. Being
    // static, it outlives a fixture and has to be reset before each use.
    static inline int cityShown = -1;
    // Goes through the static controller pointer, so the controller must have set it before the
    // level's content wakes.
    void awake() override { cityShown = fieldsOf(*Gameplay_Script_Handler::gsh).CityMap->activeSelf(); }
};

// The controller placed last in the scene, so the level's content wakes the moment its root
// is activated.
TEST(LevelStartTest, LevelSevenHidesTheCityBeforeItsContentWakes) {
    CityWatch::cityShown = -1;
    GameplayFixture g({.level = 7, .extend = [](engine::World& w) {
                           w.find("/Levels/Level7")->addComponent<CityWatch>();
                           w.find("/GameplayController")->setParent(w.createObject("LastInTheScene"));
                       }});
    EXPECT_FALSE(fieldsOf(g.controller()).CityMap->activeSelf());
    // Expecting 0 proves two things: the content did wake, as the value is no longer -1, and the
    // city was already off at that moment.
    EXPECT_EQ(CityWatch::cityShown, 0);
    GameplayFixture other({.level = 6});
    EXPECT_TRUE(fieldsOf(other.controller()).CityMap->activeSelf());
}

TEST(LevelStartTest, TheLoadingScreenStaysTwoSecondsThenTheBriefingOpens) {
    GameplayFixture g({.level = 5});
    Gameplay_Script_Handler& c = g.controller();
    EXPECT_TRUE(fieldsOf(c).loadingScreenObject->activeSelf());
    // Two seconds are 120 frames. The checks stand on either side of the last one: after 119 the
    // loading screen is still up, and frame 120 swaps it for the briefing.
    g.step(119);
    EXPECT_TRUE(fieldsOf(c).loadingScreenObject->activeSelf());
    EXPECT_FALSE(fieldsOf(c).objective_dailoug->activeSelf());
    g.step();
    EXPECT_FALSE(fieldsOf(c).loadingScreenObject->activeSelf());
    EXPECT_TRUE(fieldsOf(c).objective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).objective_dailoug), "Briefing 5");
}

// The switches are plain fields that the per-frame work polls, so one step is enough to act on
// them. They must read false again afterwards, or the next frame would ask for the same end again.
TEST(LevelStartTest, TestSwitchesEndTheLevelOnce) {
    GameplayFixture g;
    Gameplay_Script_Handler& c = g.controller();
    fieldsOf(c).level_fail_test = true;
    g.step();
    EXPECT_FALSE(fieldsOf(c).level_fail_test);
    EXPECT_TRUE(fieldsOf(c).level_fail->activeSelf());

    // A second fixture is needed because the first end of a level wins: a completion asked of the
    // failed level would not show.
    GameplayFixture h;
    fieldsOf(h.controller()).level_complete_test = true;
    h.step();
    EXPECT_FALSE(fieldsOf(h.controller()).level_complete_test);
    EXPECT_TRUE(fieldsOf(h.controller()).level_complete->activeSelf());
}

TEST(LevelStartTest, StopMovementSwitchesTheAnalogStick) {
    GameplayFixture g;
    Gameplay_Script_Handler& c = g.controller();
    c.stopMovement(true);
    EXPECT_TRUE(fieldsOf(c).PlayerMovementAnalog->stopMovement);
    c.stopMovement(false);
    EXPECT_FALSE(fieldsOf(c).PlayerMovementAnalog->stopMovement);
}

TEST(LevelStartTest, BackDuringTheLoadingScreenPauses) {
    GameplayFixture g;
    // Frame 30 lies well inside the 120 frames of the loading screen, so the pause dialog opens
    // before the briefing has appeared.
    g.step(30);
    g.pressBack();
    EXPECT_TRUE(fieldsOf(g.controller()).pause_dailoug->activeSelf());
}

}  // namespace
}  // namespace game
