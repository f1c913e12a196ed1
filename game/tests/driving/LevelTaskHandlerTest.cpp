// Task volumes: who counts, the walker's report, the shared parking ring, the hand-over to
// the next volume and the final spot with and without an ending cutscene.
#include <gtest/gtest.h>

#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levelscripts/LevelTaskHandler.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Far from the fixture's level marks, so only what a test moves meets the volumes.
const glm::vec3 kAway{-500.0f, 0.0f, -500.0f};
// The volume under test stands here, and moving an object to this point puts it in the middle of
// the volume.
const glm::vec3 kSpot{-300.0f, 0.0f, -300.0f};
// 100 units further along z, far beyond a box of 4 units, so a vehicle parked at kSpot does not
// also meet the next volume when it opens.
const glm::vec3 kNextSpot{-300.0f, 0.0f, -200.0f};

// Frames from a vehicle's arrival (counted as the first) to its finished task: the 201st
// step of 0.005 fills the ring, and the fresh sequence of the frame after finds it full.
constexpr int kFramesToPark = 202;

// Level 4; the task counter starts past the level's last step, so a report only counts.
struct TaskVolumeTest : ::testing::Test {
    // Declared first because the references below are taken from it, and members are initialised
    // in the order of their declaration.
    GameplayFixture g{{.level = 4}};
    Gameplay_Script_Handler& c = g.controller();
    engine::Image& ring = *fieldsOf(c).imageParent;
    engine::Image& filler = *fieldsOf(c).imageFiller;

    void SetUp() override {
        fieldsOf(c).levelTasks = 10;
        filler.setFillAmount(0.0f);  // the scene's ring starts empty
        // The three button groups start visible, so finding them hidden later is the work of the
        // final spot.
        for (auto* group : {&fieldsOf(c).gp_1, &fieldsOf(c).gp_2, &fieldsOf(c).gp_3}) (*group)->setActive(true);
    }

    int reports() const { return fieldsOf(c).levelTasks - 10; }

    GameObject* body(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = g.world.createObject(name, parent);
        // A child sits at its parent's origin and so travels with it. A body without a parent
        // waits far off until a test moves it.
        o->setLocalPosition(parent ? glm::vec3(0.0f) : kAway);
        o->addComponent<engine::BoxCollider>();
        return o;
    }
    GameObject* car() {
        GameObject* o = body("Car");
        o->addComponent<engine::VehicleController>();
        return o;
    }
    GameObject* walker() {
        GameObject* o = body("Walker");
        o->addComponent<engine::ThirdPersonController>();
        return o;
    }
    // Builds a trigger of 4 units with its task script. The fields are filled in before any frame
    // runs, so the script's first frame already finds them.
    LevelTaskHandler& volume(const std::string& name, glm::vec3 at, bool finalSpot = false,
                             GameObject* next = nullptr) {
        GameObject* o = g.world.createObject(name);
        o->setLocalPosition(at);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(4.0f);
        auto* task = o->addComponent<LevelTaskHandler>();
        task->finalSpot = finalSpot;
        task->spawnNextTrigger = next;
        return *task;
    }
    GameObject* nextVolume() {
        GameObject* next = &volume("NextVolume", kNextSpot).gameObject();
        // Starts inactive, so finding it active shows that the finished volume opened it.
        next->setActive(false);
        return next;
    }
    // The move and one frame go together: a volume notices an arrival or a departure when the
    // frame runs, not when the position is set.
    void moveTo(GameObject* o, glm::vec3 at) {
        o->setPosition(at);
        g.step();
    }
    // The frame of the arrival is part of the count, so park(vehicle, 1) is the arrival alone and
    // park(vehicle, 100) runs 99 frames after it.
    void park(GameObject* vehicle, int frames) {
        moveTo(vehicle, kSpot);
        g.step(frames - 1);
    }
    bool buttonsShown() const {
        return fieldsOf(c).gp_1->activeSelf() && fieldsOf(c).gp_2->activeSelf() && fieldsOf(c).gp_3->activeSelf();
    }
    // Not the opposite of buttonsShown(): with the groups mixed both return false, so a test that
    // expects either one also catches a group left behind.
    bool buttonsHidden() const {
        return !fieldsOf(c).gp_1->activeSelf() && !fieldsOf(c).gp_2->activeSelf() && !fieldsOf(c).gp_3->activeSelf();
    }
};

// Shows the arithmetic behind kFramesToPark. On paper 200 steps of 0.005 make 1, but the float sum
// stays just below, and the next step would overshoot. Only the image's clamp turns that into
// exactly 1.
TEST(ParkingRingFill, TheTwoHundredAndFirstStepReachesOneThroughTheClamp) {
    float sum = 0.0f;
    for (int i = 0; i < 200; ++i) sum += 0.005f;
    EXPECT_LT(sum, 1.0f);
    EXPECT_GT(sum + 0.005f, 1.0f);  // never exactly 1 without the clamp

    engine::World world;
    auto* image = world.createObject("Ring")->addComponent<engine::Image>();
    image->setFillAmount(0.0f);
    for (int i = 0; i < 200; ++i) image->setFillAmount(image->fillAmount() + 0.005f);
    EXPECT_LT(image->fillAmount(), 1.0f);
    image->setFillAmount(image->fillAmount() + 0.005f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

// A collider on a part of a vehicle parks through its root but does not log the outer line, which
// needs the controller on the collider's own object. A walker neither parks nor shows the ring,
// and anything else leaves no trace.
TEST_F(TaskVolumeTest, VehiclesCountByTheirOwnObjectOrTheirRoot) {
    struct Case {
        const char* what;
        bool ownController, onChild, walkerController;
        bool outerLine, parks;
    };
    const Case cases[] = {
        {"vehicle's own collider", true, false, false, true, true},
        {"collider on a vehicle's part", true, true, false, false, true},
        {"collider with a walker controller", false, false, true, false, false},
        {"anything else", false, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelTaskHandler& task = volume(std::string("Volume ") + k.what, kSpot);
        GameObject* root = g.world.createObject(std::string("Root ") + k.what);
        root->setLocalPosition(kAway);
        if (k.ownController) root->addComponent<engine::VehicleController>();
        if (k.walkerController) root->addComponent<engine::ThirdPersonController>();
        // The collider is either a separate child or the root itself. It is the collider's name
        // that the outer line carries.
        GameObject* collider = k.onChild ? body("Part", root) : root;
        if (!k.onChild) root->addComponent<engine::BoxCollider>();
        g.logLines.clear();

        moveTo(root, kSpot);
        EXPECT_EQ(g.logged("Outer ++++++++++++++++++++++" + collider->name), k.outerLine);
        EXPECT_EQ(g.logged("Inner Collider"), k.parks);
        EXPECT_EQ(task.inParkingSpot, k.parks);
        EXPECT_EQ(ring.gameObject().activeSelf(), k.parks);
        // The frame of the arrival already adds the first step, hence 0.005 and not 0.
        EXPECT_FLOAT_EQ(filler.fillAmount(), k.parks ? 0.005f : 0.0f);

        moveTo(root, kAway);
        EXPECT_FALSE(task.inParkingSpot);
        EXPECT_FALSE(ring.gameObject().activeSelf());
        // The volumes of all cases share one spot, so this one has to go before the next is made,
        // or both would answer the next arrival.
        g.world.destroyImmediate(&task.gameObject());
        g.world.destroyImmediate(root);
        g.step(2);  // any fill still running ends
    }
    EXPECT_EQ(reports(), 1);  // only the walker's
}

TEST_F(TaskVolumeTest, ParkingFillsTheSharedRingAndHandsOverToTheNextVolume) {
    GameObject* next = nextVolume();
    LevelTaskHandler& task = volume("Volume", kSpot, false, next);
    GameObject* vehicle = car();
    g.step();  // first frame: the volume copies the ring
    EXPECT_EQ(task.imageParent.get(), &ring);
    EXPECT_EQ(task.imageFiller.get(), &filler);

    park(vehicle, 100);
    EXPECT_TRUE(ring.gameObject().activeSelf());
    EXPECT_TRUE(filler.gameObject().activeSelf());
    EXPECT_NEAR(filler.fillAmount(), 0.5f, 1e-4f);  // one step a frame
    // One fewer than the 100 steps of the fill, so the arrival frame adds its step without this
    // line.
    EXPECT_EQ(g.loggedCount("LOOP1"), 99);

    // Runs up to frame 201, where the ring is full but the task is not reported yet. The single
    // step after it is frame 202, which finishes the task.
    g.step(kFramesToPark - 1 - 100);
    EXPECT_EQ(reports(), 0);
    EXPECT_TRUE(task.gameObject().activeSelf());
    g.step();
    EXPECT_EQ(reports(), 1);
    EXPECT_FALSE(task.gameObject().activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(filler.fillAmount(), 0.0f);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_EQ(g.loggedCount("LOOP4"), 1);

    // The vehicle still stands on the spot, but the finished volume is inactive and must not
    // report again.
    g.step(10);
    EXPECT_EQ(reports(), 1);
}

TEST_F(TaskVolumeTest, LeavingEmptiesTheRingAndComingBackStartsFromZero) {
    LevelTaskHandler& task = volume("Volume", kSpot);
    GameObject* vehicle = car();
    // 150 frames at 0.005 each make 0.75, well on the way but not finished.
    park(vehicle, 150);
    EXPECT_GT(filler.fillAmount(), 0.7f);

    moveTo(vehicle, kAway);
    EXPECT_FALSE(task.inParkingSpot);
    EXPECT_EQ(filler.fillAmount(), 0.0f);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_FALSE(filler.gameObject().activeSelf());
    g.step(5);
    EXPECT_EQ(filler.fillAmount(), 0.0f);  // the old fill has ended

    park(vehicle, 1);
    EXPECT_FLOAT_EQ(filler.fillAmount(), 0.005f);
    // With the arrival above this makes the full 202 frames again, so nothing of the first 150 was
    // kept.
    g.step(kFramesToPark - 1);
    EXPECT_EQ(reports(), 1);
}

TEST_F(TaskVolumeTest, SomethingElseLeavingDoesNotTouchTheRing) {
    volume("Volume", kSpot);
    GameObject* vehicle = car();
    GameObject* crate = body("Crate");
    park(vehicle, 10);
    moveTo(crate, kSpot);
    moveTo(crate, kAway);
    // 10 frames of parking and the 2 frames of the crate's visit make 12 steps of 0.005. The fill
    // went on while the crate came and left.
    EXPECT_NEAR(filler.fillAmount(), 0.06f, 1e-4f);
    EXPECT_TRUE(ring.gameObject().activeSelf());
}

TEST_F(TaskVolumeTest, TheWalkerReportsOnceAtAnIntermediateVolume) {
    GameObject* next = nextVolume();
    LevelTaskHandler& task = volume("Volume", kSpot, false, next);
    GameObject* person = walker();
    moveTo(person, kSpot);
    EXPECT_EQ(reports(), 1);
    EXPECT_FALSE(task.gameObject().activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(ring.gameObject().activeSelf());  // on foot there is no ring

    // The second visit meets an inactive volume, so the count stays at one.
    moveTo(person, kAway);
    moveTo(person, kSpot);
    EXPECT_EQ(reports(), 1);
}

TEST_F(TaskVolumeTest, TheWalkerAtAFinalVolumeReportsOnceAndEndsNothing) {
    LevelTaskHandler& task = volume("Final", kSpot, true);
    GameObject* person = walker();
    moveTo(person, kSpot);
    EXPECT_EQ(reports(), 1);
    EXPECT_TRUE(task.gameObject().activeSelf());
    // The final volume stays active, unlike an intermediate one, so switching off its collider is
    // what keeps a second visit from reporting.
    EXPECT_FALSE(task.gameObject().getComponent<engine::BoxCollider>()->enabled());

    moveTo(person, kAway);  // its collider is off: leaving changes nothing
    moveTo(person, kSpot);
    // Longer than the 2 s that a finished parking spot waits before it completes the level, so an
    // ending started by the walker would show.
    g.advance(5.0);
    EXPECT_EQ(reports(), 1);
    EXPECT_FALSE(task.levelCompleted);
    EXPECT_TRUE(buttonsShown());
    EXPECT_FALSE(fieldsOf(c).level_complete->activeSelf());
}

TEST_F(TaskVolumeTest, AFinalParkingSpotWithoutEndingCutsceneReportsOnceMore) {
    // The entry exists but is empty, which is a level without a cutscene. A list that is too short
    // is a different case and is logged.
    fieldsOf(c).levelEndingCutScenes[3] = nullptr;  // level 4 has none
    LevelTaskHandler& task = volume("Final", kSpot, true);
    park(car(), kFramesToPark);
    EXPECT_TRUE(task.levelCompleted);
    EXPECT_EQ(reports(), 1);  // rule e of the older fill step
    EXPECT_TRUE(buttonsHidden());
    EXPECT_EQ(g.loggedCount("LOOP2"), 1);
    EXPECT_FALSE(ring.gameObject().activeSelf());

    // One frame short of the 2 s wait, so the next step has to be the one that completes the
    // level.
    g.advance(2.0 - GameplayFixture::kStep);
    EXPECT_FALSE(fieldsOf(c).level_complete->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).level_complete->activeSelf());
    EXPECT_EQ(reports(), 1);
}

// The cutscene adds a stage of 2 s before the usual ending: first it plays with the buttons still
// up, then the buttons go and the 2 s wait begins. The level therefore completes 4 s after the
// ring is full, and on this way nothing is reported.
TEST_F(TaskVolumeTest, AFinalParkingSpotWithEndingCutsceneShowsItFirst) {
    GameObject& ending = *fieldsOf(c).levelEndingCutScenes[3];
    LevelTaskHandler& task = volume("Final", kSpot, true);
    park(car(), kFramesToPark);
    EXPECT_TRUE(ending.activeSelf());
    EXPECT_FALSE(task.levelCompleted);
    EXPECT_TRUE(buttonsShown());

    g.advance(2.0);
    EXPECT_TRUE(task.levelCompleted);
    EXPECT_TRUE(buttonsHidden());
    EXPECT_EQ(filler.fillAmount(), 0.0f);  // no fill went on under the cutscene
    EXPECT_FALSE(fieldsOf(c).level_complete->activeSelf());
    g.advance(2.0 - GameplayFixture::kStep);
    EXPECT_FALSE(fieldsOf(c).level_complete->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).level_complete->activeSelf());
    EXPECT_EQ(reports(), 0);
}

TEST_F(TaskVolumeTest, AMissingEndingEntryIsLoggedAndSkipped) {
    // Leaves entries 0 to 2, while level 4 reads entry 3, one below its number. The script logs
    // this and goes on as if there were no cutscene, so the buttons go at once and the level
    // completes after 2 s.
    fieldsOf(c).levelEndingCutScenes.resize(3);  // nothing for level 4
    volume("Final", kSpot, true);
    park(car(), kFramesToPark);
    EXPECT_EQ(g.loggedCount("LevelTaskHandler: no entry 3 in levelEndingCutScenes"), 1);
    EXPECT_TRUE(buttonsHidden());
    g.advance(2.0);
    EXPECT_TRUE(fieldsOf(c).level_complete->activeSelf());
}

TEST_F(TaskVolumeTest, SceneEventsOpenObjectiveZeroAndGetInBankWalks) {
    // The volume only carries the script here: nothing enters it, and its two event methods are
    // called directly.
    LevelTaskHandler& task = volume("Volume", kAway);
    task.pickup_wireless();
    EXPECT_TRUE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "Objective 0");

    // Closed again, so that GetInBank has to open the dialog itself.
    fieldsOf(c).secObjective_dailoug->setActive(false);
    // Sets up the state of sitting in the car, with the walker and his camera hidden and the car
    // controls up, so each check below sees a change made by GetInBank.
    fieldsOf(c).thirdPersonPlayer->setActive(false);
    fieldsOf(c).thirdPersonPlayerCam->setActive(false);
    c.loadCarControls();
    task.GetInBank();
    EXPECT_TRUE(fieldsOf(c).secObjective_dailoug->activeSelf());
    EXPECT_EQ(g.dialogText(*fieldsOf(c).secObjective_dailoug), "Objective 0");
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayer->activeSelf());
    EXPECT_TRUE(fieldsOf(c).thirdPersonPlayerCam->activeSelf());
    EXPECT_TRUE(fieldsOf(c).thirdPersonControl->activeSelf());
    EXPECT_FALSE(fieldsOf(c).vehicleControls->activeSelf());
}

}  // namespace
}  // namespace game
