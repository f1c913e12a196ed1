// End-to-end runs of the shipped content through the host, with the player's inputs: taps on
// widget centres, the walking stick and the driving controls. They check that the scenes
// wire the game together: the menu flow, a level played to its end, one failure of each kind
// and the dialogs' restart and home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actors/VehicleController.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/host/Script.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/tests/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/levelscripts/GTimer.h"
#include "game/mission/MissionTesting.h"
#include "game/state/Scenes.h"

namespace {

using engine::GameObject;

using game::kGameplayScene;
constexpr int kStickPointer = 1;

class ContentPlayTest : public ::testing::Test {
protected:
    // Boots the shipped content with a fresh store holding these levels as chosen and unlocked.
    void boot(int scene, int level = 1, int unlocked = 1, int car = -1) {
        game::registerGameTypes();
        hostPtr = std::make_unique<engine::Host>();
        capture.logLines.clear();
        engine::HostSettings s;
        s.contentDir = std::string(PRECINCT_SOURCE_DIR) + "/content";
        s.seed = 3;
        s.startScene = scene;
        s.openStore = [level, unlocked, car] {
            auto store = std::make_unique<engine::Store>(engine::makeMemoryBackend());
            store->setInt("Selected_level", level);
            store->setInt("unlockLevel", unlocked);
            if (car >= 0) store->setInt("selectedCar", car);
            return store;
        };
        ASSERT_TRUE(host().boot(std::move(s))) << host().errors().front();
    }

    void run(double seconds) {
        for (long i = 0, n = std::lround(seconds / host().fixedStep()); i < n; ++i) {
            host().frame();
            engine::answerRequests(host());
        }
    }

    GameObject* find(const std::string& path) { return engine::HostTesting::world(host()).find(path); }
    bool shown(const std::string& path) {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        GameObject* o = find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool logged(const std::string& part) const { return capture.loggedContaining(part) > 0; }

    // A finger down and up at the widget's centre.
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path << " is not on screen";
        const glm::vec2 at = engine::UiSystem::centerOf(*find(path));
        host().pointerDown(0, at);
        run(host().fixedStep());
        host().pointerUp(0, at);
        run(host().fixedStep());
    }
    // The walking stick pushed by (x, y) of its radius for that long, then let go.
    void stick(glm::vec2 push, double seconds) {
        GameObject* o = find("Joystick");
        ASSERT_TRUE(o && o->activeInHierarchy()) << "no walking stick on screen";
        const glm::vec2 centre = engine::UiSystem::centerOf(*o);
        const glm::vec2 to = centre + push * o->getComponent<engine::Joystick>()->radius;
        host().pointerDown(kStickPointer, centre);
        host().pointerMove(kStickPointer, to);
        run(seconds);
        host().pointerUp(kStickPointer, to);
        run(host().fixedStep());
    }
    // Turns the walker a quarter to the right and lets the camera swing in behind him.
    void turnRight() {
        stick({1.0f, 0.0f}, host().fixedStep());
        run(1.5);
    }
    void briefingOk() {
        run(2.5);
        tap("/Dialogs/BriefingDialog/OK");
    }
    void objectiveOk() { tap("/Dialogs/ObjectiveDialog/OK"); }
    // Levels 11 and 12 start in the police car a short drive east of home's driveway.
    void driveToTheDriveway() {
        host().control("throttle", 1.0f);
        run(3.3);
        host().control("throttle", 0.0f);
        host().control("brake", 1.0f);
        run(2.0);
        host().control("brake", 0.0f);
    }
    game::Gameplay_Script_Handler* controller() { return game::Gameplay_Script_Handler::gsh.get(); }
    // Play-script checks ("AT 0 expect audible ...") against the game as it stands, over one
    // frame; the number that failed.
    int scriptFailures(const std::string& text) {
        std::vector<std::string> errors;
        engine::ScriptPlayer player(host(), engine::script::parse(text, "checks", errors), "checks");
        EXPECT_TRUE(errors.empty()) << errors.front();
        engine::runHeadless(host(), player, 1);
        return player.failures();
    }

    engine::Host& host() { return *hostPtr; }

    std::unique_ptr<engine::Host> hostPtr;
    engine::test::LogCapture capture{engine::test::LogCapture::Clock::Kept};
};

// The result of a sum as the quiz writes it, " a op b = ?".
int sumOf(const std::string& equation) {
    std::istringstream in(equation);
    int a = 0, b = 0;
    char op = 0;
    in >> a >> op >> b;
    return op == '+' ? a + b : op == '-' ? a - b : a * b;
}

TEST_F(ContentPlayTest, SplashLeadsToTheMenuWhoseLevelListStartsTheChosenLevel) {
    ASSERT_NO_FATAL_FAILURE(boot(0));
    run(1.0);
    EXPECT_TRUE(shown("/MenuRoot/MainScreen"));
    run(5.0);  // the menu's loading overlay
    tap("/MenuRoot/MainScreen/Play");
    EXPECT_TRUE(shown("/MenuRoot/LevelSelection"));
    EXPECT_FALSE(shown("/MenuRoot/LevelSelection/LevelGrid/Level 1/Lock"));
    EXPECT_TRUE(shown("/MenuRoot/LevelSelection/LevelGrid/Level 2/Lock"));
    tap("/MenuRoot/LevelSelection/LevelGrid/Level 2");  // locked: nothing but the advert
    EXPECT_TRUE(shown("/MenuRoot/LevelSelection"));
    tap("/MenuRoot/LevelSelection/LevelGrid/Level 1");
    run(2.5);
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(fieldsOf(*controller()).selectedLevel_Prefs, 1);
    EXPECT_EQ(textOf("/Dialogs/BriefingDialog/Body/Text"), fieldsOf(*controller()).objectiveText[0]);
}

// Every level opens without the game reporting missing content: the briefing shows the
// level's text, and its opening (cutscene or walking player) runs to its hand-back.
TEST_F(ContentPlayTest, EveryLevelOpensWithItsBriefingAndNothingMissing) {
    for (int level = 1; level <= 13; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, level, level));
        briefingOk();
        run(12.0);
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(fieldsOf(*controller()).selectedLevel_Prefs, level);
        for (const std::string& l : capture.logLines) {
            EXPECT_EQ(l.find("Gameplay_Script_Handler: no"), l.npos) << l;
            EXPECT_EQ(l.find("skipped"), l.npos) << l;
            EXPECT_EQ(l.find("cannot"), l.npos) << l;
        }
    }
}

TEST_F(ContentPlayTest, CatchingTheThiefCompletesLevelFourAndNextUnlocksLevelFive) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
    briefingOk();
    run(5.0);                  // the bag snatch
    stick({0.0f, 1.0f}, 1.0);  // off after him: the chase begins
    objectiveOk();
    EXPECT_TRUE(shown("/Levels/Level4/Thief"));
    stick({0.0f, 1.0f}, 12.0);
    run(9.0);
    ASSERT_TRUE(shown("/Dialogs/LevelCompleteDialog"));
    EXPECT_EQ(engine::HostTesting::world(host()).store().getInt("unlockLevel", 0), 5);
    tap("/Dialogs/LevelCompleteDialog/Next");
    run(1.0);
    EXPECT_TRUE(shown("/MenuRoot/LevelSelection"));
    EXPECT_FALSE(shown("/MenuRoot/LevelSelection/LevelGrid/Level 5/Lock"));
}

// The level's end switches the sound manager's listener off: the result sound must still be
// heard, and so must the menu that Home or Next leads to (its music, its clicks).
TEST_F(ContentPlayTest, TheResultSoundAndTheMenuAfterHomeOrNextAreHeard) {
    const struct {
        const char* button;
        const char* menuButton;  // on the screen it leads to
    } cases[] = {{"Home", "/MenuRoot/MainScreen/Play"}, {"Next", "/MenuRoot/LevelSelection/Back"}};
    for (const auto& [button, menuButton] : cases) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
        briefingOk();
        controller()->level_complete_dailoug();
        EXPECT_EQ(scriptFailures("AT 0 expect audible /SoundManager/Result 1"), 0);
        run(1.5);
        tap(std::string("/Dialogs/LevelCompleteDialog/") + button);
        run(1.0);
        ASSERT_TRUE(shown("/MenuRoot"));
        EXPECT_EQ(scriptFailures("AT 0 expect audible /SoundManager/Music 1"), 0);
        run(5.0);  // the menu's loading overlay
        tap(menuButton);
        EXPECT_EQ(scriptFailures("AT 0 expect audible /SoundManager/Click 1"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
    briefingOk();
    controller()->level_fail_dailoug();
    EXPECT_EQ(scriptFailures("AT 0 expect audible /SoundManager/Result 1"), 0);
}

// Every dialog, shown while the fade and the loading screen are up, is drawn above both and
// its buttons take the press.
TEST_F(ContentPlayTest, DialogsDrawAboveTheFadeAndTheLoadingScreenAndTakeTaps) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 3, 3));
    run(0.5);
    const char* dialogs[][2] = {
        {"/Dialogs/BriefingDialog", "OK"},        {"/Dialogs/ObjectiveDialog", "OK"},
        {"/Dialogs/PauseDialog", "Resume"},       {"/Dialogs/LevelFailDialog", "Restart"},
        {"/Dialogs/LevelCompleteDialog", "Next"}, {"/Dialogs/RateUsDialog", "NotNow"},
    };
    find("/FadeCanvas/FadeToBlack")->setActive(true);
    ASSERT_TRUE(shown("/LoadingCanvas/LoadingScreen"));
    for (const auto& [dialog, button] : dialogs) {
        SCOPED_TRACE(dialog);
        GameObject* shownDialog = find(dialog);
        shownDialog->setActive(true);
        host().buildSnapshot();
        std::vector<std::string> order;
        for (const auto& w : host().snapshot().widgets) order.push_back(w.path);
        const auto at = [&](const std::string& path) {
            return std::find(order.begin(), order.end(), path) - order.begin();
        };
        const std::string buttonPath = std::string(dialog) + "/" + button;
        EXPECT_GT(at(buttonPath), at("/FadeCanvas/FadeToBlack"));
        EXPECT_GT(at(buttonPath), at("/LoadingCanvas/LoadingScreen"));
        GameObject* hit = engine::HostTesting::world(host()).system<engine::UiSystem>().widgetAt(
            engine::UiSystem::centerOf(*find(buttonPath)));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->path().rfind(buttonPath, 0), 0u) << "the press lands on " << hit->path();
        shownDialog->setActive(false);
    }
}

// Back during the loading screen pauses; Resume is within reach and the loading goes on to
// the briefing. The snapshot says when the game is paused.
TEST_F(ContentPlayTest, BackDuringTheLoadingScreenCanBeResumed) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 3, 3));
    run(0.5);
    EXPECT_FALSE(host().snapshot().paused);
    host().keyDown("Escape");
    run(host().fixedStep());
    host().keyUp("Escape");
    run(1.0);
    ASSERT_TRUE(shown("/Dialogs/PauseDialog"));
    EXPECT_TRUE(host().snapshot().paused);
    EXPECT_LT(engine::HostTesting::world(host()).timeScale(), 1e-6f);
    tap("/Dialogs/PauseDialog/Resume");
    EXPECT_FALSE(shown("/Dialogs/PauseDialog"));
    EXPECT_FALSE(host().snapshot().paused);
    EXPECT_TRUE(shown("/LoadingCanvas/LoadingScreen"));
    run(1.6);
    EXPECT_FALSE(shown("/LoadingCanvas/LoadingScreen"));
    EXPECT_TRUE(shown("/Dialogs/BriefingDialog"));
    tap("/Dialogs/BriefingDialog/OK");
    EXPECT_FALSE(shown("/Dialogs/BriefingDialog"));

    // Over a result dialog the game stays paused, also after a pause over it is resumed.
    controller()->level_complete_dailoug();
    run(host().fixedStep());
    EXPECT_TRUE(host().snapshot().paused);
    controller()->pause_game_play();
    controller()->resume_game_play();
    run(host().fixedStep());
    EXPECT_TRUE(host().snapshot().paused);
}

// The store's button calls the wallet; coming back from a level, the menu's copy of the
// wallet has given way to the one kept across scenes, and the button still pays.
TEST_F(ContentPlayTest, TheStoresVideoPaysAlsoAfterALevel) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
    briefingOk();
    controller()->level_complete_dailoug();
    run(1.5);
    tap("/Dialogs/LevelCompleteDialog/Home");
    run(6.0);
    find("/MenuRoot/Store")->setActive(true);
    tap("/MenuRoot/Store/WatchVideo");
    run(1.0);
    EXPECT_EQ(engine::HostTesting::world(host()).store().getInt("totalCoins_Earned", 0), 150);
    EXPECT_FALSE(logged("call skipped"));
}

// Objective 0 comes up on foot at level 1's car park, behind the wheel at its radio pickup and
// inside the bank in level 10: it must not send a driver or a visitor back to the car.
TEST_F(ContentPlayTest, TheObjectivesOfTheRadioAndTheBankFitWhatThePlayerDoes) {
    const struct {
        int level;
        const char* button;  // what opens the objective
    } cases[] = {{1, "/Levels/Level1/Level1UI/Radio"}, {10, "/Levels/Level10/Level10UI/EnterBank"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, c.level, c.level));
        briefingOk();
        run(2.5);
        find(c.button)->setActive(true);
        tap(c.button);
        ASSERT_TRUE(shown("/Dialogs/ObjectiveDialog"));
        const std::string objective = textOf("/Dialogs/ObjectiveDialog/Body/Text");
        for (const char* wrong : {"glowing spot", "car is waiting", "Get in", "Take the car"})
            EXPECT_EQ(objective.find(wrong), std::string::npos) << objective;
    }
}

TEST_F(ContentPlayTest, TheThiefReachingThePrisonFailsLevelFour) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
    briefingOk();
    run(5.0);
    stick({0.0f, 1.0f}, 0.8);
    objectiveOk();
    run(34.0);
    EXPECT_TRUE(logged("Captured Prison"));
    EXPECT_TRUE(shown("/Dialogs/LevelFailDialog"));
}

TEST_F(ContentPlayTest, TheClockRunningOutFailsLevelSixAndRestartAndHomeWork) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 6, 6));
    briefingOk();
    run(9.5);  // the kitchen cutscene hands back with the objective up
    objectiveOk();
    EXPECT_TRUE(shown("/HUD/TimerPanel"));
    run(51.0);
    ASSERT_TRUE(shown("/Dialogs/LevelFailDialog"));

    tap("/Dialogs/LevelFailDialog/Restart");
    run(2.5);
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(fieldsOf(*controller()).levelTasks, 0);
    EXPECT_TRUE(shown("/Dialogs/BriefingDialog"));

    host().keyDown("Escape");
    run(host().fixedStep());
    host().keyUp("Escape");
    run(1.0);
    tap("/Dialogs/PauseDialog/Home");
    run(1.0);
    EXPECT_TRUE(shown("/MenuRoot/MainScreen"));
}

TEST_F(ContentPlayTest, DrivingOutOfTheProtocolZoneFailsLevelTwo) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 2, 2));
    briefingOk();
    run(7.5);                  // the alarm at the fire station
    stick({0.0f, 1.0f}, 4.0);  // along the forecourt to the locker
    tap("/Levels/Level2/Level2UI/GearUp");
    run(0.5);
    objectiveOk();
    stick({0.0f, 1.0f}, 3.5);  // on into the fire truck's entry
    run(3.0);
    EXPECT_TRUE(shown("/Levels/Level2/ProtocolZone"));
    run(8.0);  // the zone drives on without the truck
    EXPECT_NE(textOf("/HUD/ProtocolCountdown").find("Follow the Protocol within"), std::string::npos);
    run(14.0);
    EXPECT_TRUE(shown("/Levels/Level2/TooLate") || shown("/Dialogs/LevelFailDialog"));
    run(4.0);
    EXPECT_TRUE(shown("/Dialogs/LevelFailDialog"));
}

TEST_F(ContentPlayTest, WalkingIntoTheRiverFailsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 4, 4));
    briefingOk();
    run(5.0);
    turnRight();  // south, down road x = -52, instead of after the thief
    stick({0.0f, 1.0f}, 30.0);
    EXPECT_TRUE(shown("/Dialogs/LevelFailDialog"));
    EXPECT_FALSE(logged("Captured Prison"));
}

// What the page draws the way with: the car the camera follows with its speed, the goal to
// drive to, and the mini-map as a view of its own in a corner.
TEST_F(ContentPlayTest, TheSnapshotCarriesTheDriverTheGoalAndTheMiniMap) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 11, 11));
    briefingOk();
    run(10.5);  // the school run, then the driving controls
    host().control("throttle", 1.0f);
    run(1.0);
    const engine::Snapshot& s = host().snapshot();
    ASSERT_TRUE(s.focus.present);
    EXPECT_TRUE(s.focus.vehicle);
    EXPECT_EQ(s.focus.path, "/PoliceCar");
    EXPECT_GT(s.focus.speedKmh, 10.0f);
    EXPECT_LT(glm::length(s.focus.position - find("/PoliceCar")->position()), 1e-3f);
    const auto driveway = std::find_if(s.targets.begin(), s.targets.end(), [](const engine::Snapshot::Target& t) {
        return t.path.find("Driveway") != std::string::npos;
    });
    EXPECT_NE(driveway, s.targets.end());
    ASSERT_EQ(s.insets.size(), 1u);
    EXPECT_TRUE(s.insets[0].orthographic);
    EXPECT_LT(s.insets[0].viewportSize.x, 0.5f);
}

// The vehicle chosen in the garage shapes the police car: with nothing chosen, or a choice that
// is unknown or not owned, it is vehicle 0 with the car's own tuning, and a bad choice is logged.
TEST_F(ContentPlayTest, TheGarageVehicleShapesThePoliceCar) {
    struct Case {
        int car;
        const char* logLine;  // nullptr: nothing logged
    };
    for (const Case& c :
         {Case{-1, nullptr}, Case{0, nullptr}, Case{5, "ChosenVehicle: vehicle 5 is not owned, driving vehicle 0"},
          Case{99, "ChosenVehicle: no vehicle 99, driving vehicle 0"}}) {
        SCOPED_TRACE(c.car);
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 1, 1, c.car));
        run(host().fixedStep());
        const auto* v = find("/PoliceCar")->getComponent<engine::VehicleController>();
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(v->maxSpeedKmh, 130.0f);
        EXPECT_FLOAT_EQ(v->acceleration, 7.0f);
        EXPECT_FLOAT_EQ(v->steerDegPerSec, 80.0f);
        EXPECT_EQ(logged(c.logLine ? c.logLine : "ChosenVehicle:"), c.logLine != nullptr);
    }
}

// The city has edges: the police car at full throttle and the walker heading out of town
// both stop at the wall round it, on every side.
TEST_F(ContentPlayTest, NeitherTheCarNorTheWalkerLeavesTheCity) {
    struct Side {
        const char* name;
        glm::vec3 start;
        float yaw;  // degrees, facing out of town
    };
    const Side sides[] = {{"west", {-100, 0, -52}, -90}, {"east", {100, 0, 52}, 90}, {"north", {52, 0, 100}, 0}};
    const auto inside = [](glm::vec3 p) { return std::abs(p.x) < 124.0f && p.z < 124.0f && p.z > -152.0f; };
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 11, 11));
    briefingOk();
    run(10.5);  // the school run, then the driving controls
    GameObject* car = find("/PoliceCar");
    ASSERT_TRUE(car);
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        car->setPosition(side.start);
        car->setRotation(glm::quat(glm::radians(glm::vec3(0, side.yaw, 0))));
        host().control("throttle", 1.0f);
        run(8.0);
        host().control("throttle", 0.0f);
        EXPECT_TRUE(inside(car->position()));
        EXPECT_GT(glm::length(car->position() - side.start), 15.0f);  // it did drive out to the wall
    }

    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 13, 13));
    briefingOk();
    run(3.0);
    GameObject* walker = find("/Player");
    ASSERT_TRUE(walker && walker->activeInHierarchy());
    walker->setPosition({-115, 0, -52});
    walker->setRotation(glm::quat(glm::radians(glm::vec3(0, -90, 0))));  // facing west, out of town
    run(2.0);                                                            // the camera settles behind him
    stick({0.0f, 1.0f}, 6.0);
    EXPECT_TRUE(inside(walker->position()));
    EXPECT_LT(walker->position().x, -118.0f);  // he walked up to the wall
}

// The minigun car's turrets fire by themselves at whatever enemy their lines rest on, so the
// car stands parked without them and they come with the car when a level brings it in.
TEST_F(ContentPlayTest, TheMinigunCarsTurretsComeWithTheLevelsThatUseTheCar) {
    const struct {
        int level;
        bool armed;  // after the walk to the car
    } cases[] = {{5, true}, {7, false}, {8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, c.level, c.level));
        briefingOk();
        ASSERT_TRUE(shown("MinigunCar"));
        EXPECT_FALSE(shown("TurretLeft"));
        EXPECT_FALSE(shown("TurretRight"));
        controller()->callTaskHandler();  // the walk to the car: its vehicle comes into play
        run(0.5);
        EXPECT_EQ(shown("TurretLeft"), c.armed);
        EXPECT_EQ(shown("TurretRight"), c.armed);
    }
}

// The driveway's button is for the driveway: a car driven on past it takes the button away,
// so GO INSIDE cannot open the quiz (and park the car) from down the road.
TEST_F(ContentPlayTest, DrivingOnPastTheDrivewayTakesItsButtonAway) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 11, 11));
    briefingOk();
    run(10.5);  // the school run, then the driving controls
    const std::string button = "/Levels/Level11/Level11UI/GoInside";
    host().control("throttle", 1.0f);
    bool offered = false;
    for (int i = 0; i < 600 && !(offered && !shown(button)); ++i) {
        run(host().fixedStep());
        offered = offered || shown(button);
    }
    host().control("throttle", 0.0f);
    EXPECT_TRUE(offered);
    EXPECT_FALSE(shown(button));
    EXPECT_FALSE(shown("/Levels/Level11/Level11UI/QuizCanvas/QuizScreen"));
}

TEST_F(ContentPlayTest, TheSecondWrongAnswerFailsTheMathsQuiz) {
    ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 11, 11));
    briefingOk();
    run(10.5);  // the school run, then the driving controls
    driveToTheDriveway();
    tap("/Levels/Level11/Level11UI/GoInside");
    run(2.5);
    objectiveOk();
    run(1.0);
    const std::string panel = "/Levels/Level11/Level11UI/QuizCanvas/QuizScreen/QuestionPanel/";
    for (int wrong = 0; wrong < 2;) {
        ASSERT_TRUE(shown(panel + "Option1")) << "no question on screen";
        const std::string right = std::to_string(sumOf(textOf(panel + "Equation")));
        const bool firstRight = textOf(panel + "Option1/Label") == right;
        const bool secondRight = textOf(panel + "Option2/Label") == right;
        if (firstRight && secondRight) {  // both show the answer: either is right
            tap(panel + "Option1");
        } else {
            tap(panel + (firstRight ? "Option2" : "Option1"));
            ++wrong;
        }
        run(1.5);
    }
    EXPECT_TRUE(shown("/Dialogs/LevelFailDialog"));
    EXPECT_FALSE(shown("/Levels/Level11/Level11UI/QuizCanvas/QuizScreen"));
}

// Level 12's sheet carries both forms: question 1 answers through its buttons' own behaviour,
// the others through the sheet's. Whichever form brings the third right answer, an OK is
// usable in the same place and ends the level. The radio call's countdown on the way just
// runs out: nothing fails and the panel goes.
TEST_F(ContentPlayTest, TheHomeworkSheetFinishesWhicheverFormBringsTheThirdRightAnswer) {
    const std::string ui = "/Levels/Level12/Level12UI/";
    const std::string sheet = ui + "HomeworkSheet/";
    const struct {
        const char* order;   // questions answered right, in turn
        const char* finish;  // the OK that takes the press
    } cases[] = {{"012", "Ok"}, {"021", "Finish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        ASSERT_NO_FATAL_FAILURE(boot(kGameplayScene, 12, 12));
        briefingOk();
        run(4.0);  // the school run's opening hands over the car
        tap(ui + "Radio");
        run(2.5);  // the follow-up objective comes up with the call under way
        objectiveOk();
        run(2.0);
        ASSERT_TRUE(shown(ui + "RadioCall"));
        auto* call = find(ui + "RadioCall")->getComponent<game::GTimer>();
        ASSERT_NE(call, nullptr);
        EXPECT_TRUE(call->TimerEnabled);
        const float bar = find(ui + "RadioCall/Bar")->getComponent<engine::Image>()->fillAmount();
        EXPECT_GT(bar, 0.0f);
        EXPECT_LT(bar, 1.0f);
        EXPECT_NE(textOf(ui + "RadioCall/Time"), "00:12");

        driveToTheDriveway();
        tap(ui + "Homework");
        run(1.0);
        tap(sheet + "Wrong1");  // a wrong answer never counts, in either form
        tap(sheet + "Wrong0");
        EXPECT_EQ(fieldsOf(*controller()).option, 0);
        for (const char* q = c.order; *q; ++q) tap(sheet + "Right" + *q);
        EXPECT_EQ(fieldsOf(*controller()).option, 3);
        EXPECT_EQ(shown(sheet + "Ok"), std::string(c.finish) == "Ok");
        tap(sheet + c.finish);
        EXPECT_FALSE(shown(ui + "HomeworkSheet"));

        run(4.0);
        EXPECT_FALSE(shown(ui + "RadioCall"));
        EXPECT_FALSE(call->TimerEnabled);
        EXPECT_FALSE(shown("/Dialogs/LevelFailDialog"));
        EXPECT_TRUE(shown("/Dialogs/LevelCompleteDialog"));
    }
}

}  // namespace
