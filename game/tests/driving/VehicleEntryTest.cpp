// Entry volumes: the fade and the take-over of each level's vehicle, the walking hand-back,
// and traffic cars that stand for the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/PathMover.h"
#include "engine/actors/Spin.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/media/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Joystick.h"
#include "game/levelscripts/PlayerEntering_Car.h"
#include "game/levelscripts/trafficcarScript.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;
using Mission = Gameplay_Script_Handler;
using M = MissionFields;
using Field = MissionObject;

// 200 units from kEntry on both x and z, so a body parked here is well outside the 4-unit entry
// volume until a test moves it in.
const glm::vec3 kAway{-500.0f, 0.0f, -500.0f};
const glm::vec3 kEntry{-300.0f, 0.0f, -300.0f};

// The collider keeps its default size and is solid. makeTrigger turns it into a volume afterwards,
// so call body first.
GameObject* body(engine::World& world, const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent);
    o->setPosition(at);
    o->addComponent<engine::BoxCollider>();
    return o;
}

// The object must already carry a BoxCollider, because the looked-up pointer is used without a
// check.
engine::BoxCollider& makeTrigger(GameObject& o, glm::vec3 size) {
    auto* box = o.getComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return *box;
}

// One level's gameplay scene plus a walker, two HUD objects and helpers to place an entry volume
// and read back the control state. Each instance builds its own fixture, so rows and cases in a
// loop start from the same state.
struct VehicleEntry {
    GameplayFixture g;
    // Bound to the controller inside g, so g has to stay declared before it: members are
    // initialised in order of declaration.
    Mission& c = g.controller();
    GameObject* visitor;  // a walker of the test's own, so every level row can be entered
    GameObject* protocol;
    GameObject* fireButton;

    // The two HUD objects start hidden and clearDriving runs last, so whatever a take-over
    // switches on afterwards is its own doing.
    explicit VehicleEntry(int level) : g({.level = level}) {
        visitor = body(g.world, "Visitor", kAway);
        visitor->addComponent<engine::ThirdPersonController>();
        protocol = g.world.createObject("Protocol");
        fireButton = g.world.createObject("FireButton");
        protocol->setActive(false);
        fireButton->setActive(false);
        clearDriving();
    }

    // Whatever the level's start-up did, nobody drives and everything a row switches shows
    // its opposite, so each change can be seen.
    void clearDriving() {
        for (Field v : {&M::playerCar, &M::playerFireTruck, &M::policeShootingCar})
            (fieldsOf(c).*v)->getComponent<engine::VehicleController>()->acceptDrivingInput = false;
        fieldsOf(c).vehicleCam->setActive(false);
        // Without a target, level 11's row can prove that the camera was left alone. Distance 9
        // and height 5 are what ten rows still expect after the take-over; levels 1 and 10 expect
        // 6 and 3, level 2 expects 7 and 4.
        follow().target = nullptr;
        follow().distance = 9.0f;
        follow().height = 5.0f;
        // These are shown because a take-over hides them, while the two maps below are hidden
        // because it may show them.
        for (Field o : hideable()) (fieldsOf(c).*o)->setActive(true);
        fieldsOf(c).CityMap->setActive(false);
        fieldsOf(c).miniMap->setActive(false);
        // Brings the controls to exactly the state walking() describes, which the tests check just
        // before a take-over is due.
        c.loadThirdPersonControls();
    }
    // The union of everything the rows list as hidden. The take-over test walks this whole list
    // for each row, so hiding one object too many fails as surely as hiding one too few. A new
    // object in a row's hidden list must be added here as well.
    static std::vector<Field> hideable() {
        return {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer, &M::thirdPersonPlayer2Cam, &M::thirdPersonPlayer2,
                &M::playerCarEnter,       &M::playerTruckEnter,  &M::policeCarEnter};
    }
    engine::FollowCamera& follow() const { return *fieldsOf(c).vehicleCam->getComponent<engine::FollowCamera>(); }

    // Turns any object into an entry volume at kEntry, reaching 2 units from its centre to each
    // side. The overload below makes a fresh object for it; the fade test passes one of the
    // level's own volumes instead.
    PlayerEntering_Car& entry(GameObject* o, bool car, bool walk) {
        o->setPosition(kEntry);
        o->addComponent<engine::BoxCollider>();
        makeTrigger(*o, glm::vec3(4.0f));
        auto* e = o->addComponent<PlayerEntering_Car>();
        e->enableCarControls = car;
        e->enableThirdPersonControl = walk;
        e->Protocol = protocol;
        e->FireButton = fireButton;
        return *e;
    }
    PlayerEntering_Car& entry(bool car = true, bool walk = false) {
        return entry(g.world.createObject("EntryVolume"), car, walk);
    }
    // Null means the visitor. The single step lets the trigger notice the body, so the volume's
    // two seconds are counted from the end of this call.
    void walkIn(GameObject* who = nullptr) {
        (who ? who : visitor)->setPosition(kEntry);
        g.step();
    }
    // All three switches must agree. walking() demands the exact opposite of each, so a
    // half-finished hand-over satisfies neither and a test on either one catches it.
    bool driving() const {
        return fieldsOf(c).vehicleControls->activeSelf() && !fieldsOf(c).thirdPersonControl->activeSelf() &&
               fieldsOf(c).joystick->stopMovement;
    }
    bool walking() const {
        return !fieldsOf(c).vehicleControls->activeSelf() && fieldsOf(c).thirdPersonControl->activeSelf() &&
               !fieldsOf(c).joystick->stopMovement;
    }
    bool fadeBool() const { return fieldsOf(c).fadeToBlack->getComponent<engine::Animator>()->getBool("fadeToBlack"); }
};

// What the level's state must be once the fade has turned. The row states the whole outcome,
// including things that must stay as clearDriving left them.
struct TakeOverRow {
    int level;
    Field vehicle;  // null: none taken
    float distance, height;
    std::vector<Field> hidden;
    bool protocol, fireButton, cityMap;
};

// Runs each level to the last step before two seconds, checks that nothing has been taken yet,
// then takes the one step that completes the take-over. The pair of checks pins the moment to a
// single frame.
TEST(VehicleEntryTakeOver, EveryLevelRowTakesItsVehicleUnderTheFade) {
    const std::vector<Field> car = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer, &M::playerCarEnter};
    const std::vector<Field> truck = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer, &M::playerTruckEnter};
    const std::vector<Field> minigun = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer, &M::policeCarEnter};
    const std::vector<Field> second = {&M::thirdPersonPlayer2Cam, &M::thirdPersonPlayer2, &M::playerCarEnter};
    const TakeOverRow rows[] = {
        {1, &M::playerCar, 6, 3, car, false, false, false},
        {2, &M::playerFireTruck, 7, 4, truck, true, false, true},
        {3, &M::playerCar, 9, 5, car, false, false, true},
        {4, &M::playerCar, 9, 5, car, false, false, true},
        {5, &M::policeShootingCar, 9, 5, minigun, false, true, true},
        {6, &M::playerCar, 9, 5, car, false, false, false},
        {7, &M::playerCar, 9, 5, car, false, false, true},
        {8, &M::policeShootingCar, 9, 5, minigun, false, true, true},
        {9, &M::playerCar, 9, 5, car, false, false, true},
        {10, &M::playerCar, 6, 3, car, false, false, false},
        {11, nullptr, 9, 5, {}, false, false, false},
        {12, &M::playerCar, 9, 5, car, false, false, true},
        {13, &M::playerCar, 9, 5, second, false, false, true},
    };
    for (const TakeOverRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        VehicleEntry t(row.level);
        t.entry();
        t.walkIn();
        EXPECT_TRUE(fieldsOf(t.c).fadeToBlack->activeSelf());
        EXPECT_TRUE(fieldsOf(t.c).miniMap->activeSelf());
        // One step short of two seconds: the overlay is already up, but the walker still has the
        // controls and the vehicle camera is off.
        t.g.advance(2.0 - GameplayFixture::kStep);
        EXPECT_TRUE(t.walking());
        EXPECT_FALSE(fieldsOf(t.c).vehicleCam->activeSelf());

        t.g.step();
        EXPECT_TRUE(t.driving());  // every level, also one with nothing to take
        EXPECT_TRUE(t.fadeBool());
        // Stays null for level 11, where the camera must be off and without a target although the
        // controls have changed to driving.
        GameObject* vehicle = row.vehicle ? (fieldsOf(t.c).*row.vehicle).get() : nullptr;
        EXPECT_EQ(fieldsOf(t.c).vehicleCam->activeSelf(), vehicle != nullptr);
        EXPECT_EQ(t.follow().target.get(), vehicle);
        EXPECT_FLOAT_EQ(t.follow().distance, row.distance);
        EXPECT_FLOAT_EQ(t.follow().height, row.height);
        // Exactly the row's vehicle may listen to input. For level 11 the comparison with a null
        // member is false for all three, so none may.
        for (Field v : {&M::playerCar, &M::playerFireTruck, &M::policeShootingCar})
            EXPECT_EQ((fieldsOf(t.c).*v)->getComponent<engine::VehicleController>()->acceptDrivingInput,
                      v == row.vehicle);
        // Checks both directions: an object in the row's list must be hidden, and one outside it
        // must still show.
        for (Field o : VehicleEntry::hideable()) {
            const bool hidden = std::find(row.hidden.begin(), row.hidden.end(), o) != row.hidden.end();
            EXPECT_EQ((fieldsOf(t.c).*o)->activeSelf(), !hidden) << (fieldsOf(t.c).*o)->name;
        }
        EXPECT_EQ(t.protocol->activeSelf(), row.protocol);
        EXPECT_EQ(t.fireButton->activeSelf(), row.fireButton);
        EXPECT_EQ(fieldsOf(t.c).CityMap->activeSelf(), row.cityMap);
    }
}

// The fade has two halves: the take-over comes at 2 s and the overlay goes at 4 s. Both must
// happen on time although the object that started them is inactive for the second half.
TEST(VehicleEntryFade, TheOverlayClearsEvenWhenTheVolumeRunningItGoes) {
    // Level 1's take-over switches off the police car's entry volume in the frame the fade
    // turns; here that volume is the one the walker used. A volume switched off earlier by
    // something else must not leave the overlay up either.
    for (bool offEarly : {false, true}) {
        SCOPED_TRACE(offEarly ? "volume switched off at 1 s" : "volume switched off by the take-over");
        VehicleEntry t(1);
        fieldsOf(t.c).playerCar->setActive(true);
        GameObject* volume = fieldsOf(t.c).playerCarEnter.get();
        // Gives the level's own volume the script and moves it to the walker's entry point, so the
        // take-over for level 1, which hides playerCarEnter, switches off the object it was
        // started from.
        t.entry(volume, true, false);
        t.walkIn();
        t.g.advance(1.0);
        if (offEarly) volume->setActive(false);
        t.g.advance(1.0);
        // Inactive in both cases, by the test at 1 s or by the take-over at 2 s.
        EXPECT_FALSE(volume->activeSelf());
        EXPECT_TRUE(fieldsOf(t.c).fadeToBlack->activeSelf());
        // The fade turns even if the volume went early, but the controls change only if it was
        // still active at 2 s.
        EXPECT_TRUE(t.fadeBool());
        EXPECT_EQ(t.driving(), !offEarly);
        // With the 2 s already run this stops one step before 4 s, so the overlay must still be up
        // here and gone after the next step.
        t.g.advance(2.0 - GameplayFixture::kStep);
        EXPECT_TRUE(fieldsOf(t.c).fadeToBlack->activeSelf());
        t.g.step();
        EXPECT_FALSE(fieldsOf(t.c).fadeToBlack->activeSelf());
    }
}

TEST(VehicleEntryOnce, OnlyTheWalkerCountsAndOnlyOnce) {
    VehicleEntry t(3);
    PlayerEntering_Car& volume = t.entry();
    // Has a collider and a VehicleController but no ThirdPersonController, which sets it apart
    // from the visitor. Driving it in must neither start the fade nor use up the volume.
    GameObject* car = body(t.g.world, "Car", kAway);
    car->addComponent<engine::VehicleController>();
    t.walkIn(car);
    EXPECT_TRUE(volume.gameObject().getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(fieldsOf(t.c).fadeToBlack->activeSelf());
    EXPECT_EQ(volume.runningSequences(), 0);

    t.walkIn();
    // The collider goes off in the very step the walker enters, so the volume cannot fire twice
    // while its sequence is still running.
    EXPECT_FALSE(volume.gameObject().getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(volume.runningSequences(), 1);
    t.g.advance(2.0);
    EXPECT_TRUE(t.driving());

    // Back to walking, then out of the volume for one step, so that the next walkIn would count as
    // a new entry if the volume still took any.
    t.clearDriving();
    t.visitor->setPosition(kAway);
    t.g.step();
    t.walkIn();
    // A second take-over would be due after 2 s, so still walking after 4 s shows that none was
    // started.
    t.g.advance(4.0);
    EXPECT_TRUE(t.walking());
    EXPECT_FALSE(fieldsOf(t.c).fadeToBlack->activeSelf());
}

// Starts from driving, the reverse of the take-over tests. With only the walking flag set, the
// controls return at 2 s; with neither flag the volume still fades but leaves the controls as they
// were.
TEST(VehicleEntryWalkingBack, TheWalkingVolumeHandsTheControlsBackAfterTwoSeconds) {
    struct Case {
        bool car, walk;
        bool walkingAfter;
    };
    for (const Case k : {Case{false, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(k.walk ? "walking volume" : "volume with neither flag");
        VehicleEntry t(3);
        t.entry(k.car, k.walk);
        // Switches the controls only. The car itself still takes no input, which the check after
        // the fade relies on.
        t.c.loadCarControls();
        t.walkIn();
        EXPECT_TRUE(fieldsOf(t.c).fadeToBlack->activeSelf());
        t.g.advance(2.0 - GameplayFixture::kStep);
        EXPECT_TRUE(t.driving());
        t.g.step();
        EXPECT_EQ(t.walking(), k.walkingAfter);
        EXPECT_FALSE(fieldsOf(t.c).playerCar->getComponent<engine::VehicleController>()->acceptDrivingInput);
        t.g.advance(2.0);
        EXPECT_FALSE(fieldsOf(t.c).fadeToBlack->activeSelf());
    }
}

// A traffic car on a straight path, its zone in front, its wheels under child 0.
struct TrafficTest : ::testing::Test {
    GameplayFixture g;
    GameObject* car;
    engine::PathMover* mover;
    std::vector<engine::Spin*> wheels;

    // The zone is 8 units long, so a collider put 3 ahead of the car is well inside it. The script
    // is added last, when the mover, the zone and the wheels it deals with are all in place.
    void SetUp() override {
        car = body(g.world, "TrafficCar", {-400.0f, 0.0f, 0.0f});
        makeTrigger(*car, glm::vec3(2.0f, 2.0f, 8.0f));
        mover = car->addComponent<engine::PathMover>();
        // The single point shares the car's x and lies 1000 units along z, so the car moves only
        // in +z and does not run out of path in these short tests.
        mover->points = {{-400.0f, 0.0f, 1000.0f}};
        mover->speed = 6.0f;
        GameObject* axle = g.world.createObject("Wheels", car);
        for (int i = 0; i < 4; ++i) wheels.push_back(g.world.createObject("Wheel", axle)->addComponent<engine::Spin>());
        car->addComponent<trafficcarScript>();
    }
    // Starts far from the car, so nothing is in the zone until placeAhead moves it there. The tag
    // is what the tests vary.
    GameObject* collider(const std::string& name, const std::string& tag) {
        GameObject* o = body(g.world, name, kAway);
        o->tag = tag;
        return o;
    }
    // Measured from where the car is now, since it may have moved on in earlier steps. The step
    // makes the trigger see the change.
    void placeAhead(GameObject* o) {
        o->setPosition(car->position() + glm::vec3(0.0f, 0.0f, 3.0f));
        g.step();
    }
    void remove(GameObject* o) {
        o->setPosition(kAway);
        g.step();
    }
    // True only if the mover is paused and every wheel in the list is disabled. A false result
    // therefore means that the mover runs or at least one wheel still spins.
    bool stopped() const {
        bool spinning = false;
        for (auto* w : wheels) spinning = spinning || w->enabled();
        return mover->paused && !spinning;
    }
};

TEST_F(TrafficTest, StandsWhileThePlayerIsAheadAndDrivesOn) {
    g.step();
    EXPECT_FALSE(stopped());
    GameObject* player = collider("PlayerCar", "Player");
    placeAhead(player);
    EXPECT_TRUE(stopped());
    // Compared exactly, without a tolerance: a paused mover must not move the car at all during
    // the 30 steps.
    const glm::vec3 standing = car->position();
    g.step(30);
    EXPECT_EQ(car->position(), standing);

    remove(player);
    EXPECT_FALSE(stopped());
    // The step inside remove() releases the car; one more gives it a full frame of driving before
    // its position is compared.
    g.step();
    EXPECT_GT(car->position().z, standing.z);
}

TEST_F(TrafficTest, ASecondPlayerStillInsideStopsItAgain) {
    GameObject* first = collider("PlayerCar", "Player");
    GameObject* second = collider("Walker", "Player");
    placeAhead(first);
    placeAhead(second);
    // Taken before the first player leaves, so even a single frame of movement in the step of that
    // exit would fail the comparison below.
    const glm::vec3 standing = car->position();
    remove(first);
    EXPECT_TRUE(stopped());  // the one inside stays after the exit in the same step
    g.step(10);
    EXPECT_EQ(car->position(), standing);
}

// Covers entering, five steps inside and leaving with a collider whose tag is not "Player",
// because each of those could pause the car.
TEST_F(TrafficTest, OtherCollidersNeverStopIt) {
    GameObject* other = collider("OtherTrafficCar", "Untagged");
    placeAhead(other);
    EXPECT_FALSE(stopped());
    g.step(5);
    remove(other);
    EXPECT_FALSE(stopped());
}

TEST_F(TrafficTest, AMissingWheelIsLoggedOnceAndTheRestStop) {
    // Child 0 is the axle and its child 3 the wheel made last, so dropping the last entry of the
    // list matches it and keeps stopped() from reading a destroyed component.
    g.world.destroyImmediate(car->child(0)->child(3));
    wheels.pop_back();
    GameObject* player = collider("PlayerCar", "Player");
    placeAhead(player);
    // Three more steps with the player inside, so a message written on each step would push the
    // count above one.
    g.step(3);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(g.loggedCount("trafficcarScript: 'TrafficCar' has no spinning wheel 3"), 1);
}

}  // namespace
}  // namespace game
