// The gangster chase: ramming damage and each level's ending, the fire bar and breakdown, the
// marker over the gangster and the prison zone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actors/PathMover.h"
#include "engine/actors/Spin.h"
#include "engine/actors/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levelscripts/FollowGangsterCar.h"
#include "game/levelscripts/Prison_Caught_Detection.h"
#include "game/levelscripts/catch_gangster.h"
#include "game/levelscripts/fireHandler.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// The bumper waits here between touches, 200 units from the gangster's start on both x and z, far
// outside the ramming volume of 4 units.
const glm::vec3 kAway{-500.0f, 0.0f, -500.0f};
const glm::vec3 kChase{-300.0f, 0.0f, -300.0f};

float speedOf(const Gameplay_Script_Handler::ObjectRef& vehicle) {
    return vehicle->getComponent<engine::VehicleController>()->currentSpeedKmh;
}
// A speed written here lasts until the vehicle's own controller next changes it. The player's
// inactive vehicles keep it, but the gangster's controller runs, so a value set on the gangster
// may be gone after a frame.
void setSpeed(const Gameplay_Script_Handler::ObjectRef& vehicle, float kmh) {
    vehicle->getComponent<engine::VehicleController>()->currentSpeedKmh = kmh;
}

// A gangster vehicle as the chase levels lay it out: ramming volume (child 0, with a path
// mover and four wheels for level 3), a blinking part (child 1) and a last child; its health
// and fire bars each under a frame. The player's vehicles stay inactive, so the speeds set
// on them hold; a "Player" bumper does the ramming.
struct Chase {
    // The fixture has to stay above the controller reference: members are initialised in the order
    // of their declaration, and the reference is taken from the fixture.
    GameplayFixture g;
    Gameplay_Script_Handler& c = g.controller();
    GameObject* gangster;
    GameObject* healthBar;
    GameObject* fireBar;
    GameObject* smoke;
    GameObject* explosion;
    GameObject* dot;
    GameObject* next;
    GameObject* bumper;
    catch_gangster* ramming;
    fireHandler* fire;

    // Builds the scene in dependency order: the gangster with its parts, then the bars and
    // effects, then the two scripts, whose fields point at all of these. No frame runs in here, so
    // the scripts are wired before their first update.
    explicit Chase(int level) : g({.level = level}) {
        fieldsOf(c).levelTasks = 10;  // past every level's last step: a report only counts
        engine::World& w = g.world;
        gangster = w.createObject("Gangster");
        gangster->tag = "Enemy";
        gangster->setPosition(kChase);
        gangster->addComponent<engine::VehicleController>();
        auto* body = gangster->addComponent<engine::Rigidbody>();
        // The body is not kinematic, so gravity would pull the gangster down during the frames,
        // and the ramming volume under it as well.
        body->useGravity = false;
        GameObject* volume = w.createObject("RammingVolume", gangster);
        auto* box = volume->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(4.0f);
        // The path's single point is the gangster's own spot, so the mover is there to be paused
        // and has no other place to go.
        volume->addComponent<engine::PathMover>()->points = {kChase};
        GameObject* wheels = w.createObject("Wheels", volume);
        for (int i = 0; i < 4; ++i) w.createObject("Wheel", wheels)->addComponent<engine::Spin>();
        // Creation order sets the child index. The volume took 0, so this part is child(1) and the
        // next one child(2), which is how the tests look them up. A part added in between would
        // shift them.
        w.createObject("BlinkPart", gangster);
        w.createObject("LastPart", gangster);
        healthBar = w.createObject("HealthBar", w.createObject("HealthFrame"));
        fireBar = w.createObject("FireBar", w.createObject("FireFrame"));
        smoke = inactive("Smoke");
        explosion = inactive("Explosion");
        dot = w.createObject("PlayerDot");
        next = inactive("NextGangster");

        // The fire handler sits on the gangster itself and the ramming script on the child volume.
        // The fire handler is made first because the ramming script gets a pointer to it, through
        // which level 5 passes hits on once the health bar is empty.
        fire = gangster->addComponent<fireHandler>();
        fire->Greenbar = fireBar;
        fire->Explosion = explosion;
        ramming = volume->addComponent<catch_gangster>();
        ramming->Greenbar = healthBar;
        ramming->Smoke = smoke;
        ramming->fireHandle = fire;
        ramming->PlayerDot = dot;
        ramming->NextGangster = next;

        // The bumper only makes the contact. Its own motion plays no part in the damage, which
        // comes from the speeds set on the player's two vehicles.
        bumper = w.createObject("Bumper");
        bumper->tag = "Player";
        bumper->setPosition(kAway);
        bumper->addComponent<engine::BoxCollider>();
        // The car starts with a free body, so that finding it kinematic after the arrest cutscene
        // proves that the cutscene froze it.
        fieldsOf(c).playerCar->getComponent<engine::Rigidbody>()->isKinematic = false;
    }
    GameObject* inactive(const std::string& name) {
        GameObject* o = g.world.createObject(name);
        o->setActive(false);
        return o;
    }
    GameObject& volume() const { return ramming->gameObject(); }
    // The bar's x scale is the health itself: 1 is full and 0 is empty. The fire bar works the
    // same way.
    float health() const { return healthBar->localScale().x; }
    float fireLeft() const { return fireBar->localScale().x; }
    // Writes the bar and nothing else. The script reacts to the new value at the next hit, so a
    // test can start just above a limit and let one ram cross it.
    void setHealth(float x) { setWidth(*healthBar, x); }
    void setFireLeft(float x) { setWidth(*fireBar, x); }
    static void setWidth(GameObject& bar, float x) {
        glm::vec3 scale = bar.localScale();
        scale.x = x;
        bar.setLocalScale(scale);
    }
    int reports() const { return fieldsOf(c).levelTasks - 10; }

    // One touch of the bumper: in for a frame, then out again.
    void ram(float policeCar, float minigunCar = 0.0f) {
        setSpeed(fieldsOf(c).playerCar, policeCar);
        // Both speeds are written at each touch, so a minigun speed from an earlier ram does not
        // leak into this one.
        setSpeed(fieldsOf(c).policeShootingCar, minigunCar);
        // Uses the volume's present position, because the gangster picks up speed from hits and
        // may have rolled on since the last one.
        bumper->setPosition(volume().position());
        g.step();
        // The frame outside ends the contact. Without it the next ram would continue the same
        // touch instead of starting a new one.
        bumper->setPosition(kAway);
        g.step();
    }
    int ramsToEmpty(float speed) {
        int hits = 0;
        // The limit of 100 ends the loop if hits stop doing damage. The caller then sees 100
        // instead of a test that hangs.
        while (health() > 0.0f && hits < 100) {
            ram(speed);
            ++hits;
        }
        return hits;
    }
};

// One vehicle above 40 is enough for a hit to count, but the damage is the police car's speed
// whenever that is above zero, and otherwise the minigun car's. With 30 and 60 the hit counts
// because of the 60 and takes 30 / 1000 = 0.03. With -50 and 60 the police car is passed over and
// the hit takes 0.06.
TEST(RammingDamage, FastHitsTakeTheCarsSpeedOverAThousand) {
    struct Case {
        const char* what;
        float policeCar, minigunCar;
        bool counts;
        float damage;
    };
    const Case cases[] = {
        {"police car at 40 exactly", 40.0f, 0.0f, false, 0.0f},
        {"both at 40", 40.0f, 40.0f, false, 0.0f},
        {"police car at 80", 80.0f, 0.0f, true, 0.08f},
        {"police car stopped, minigun car at 50", 0.0f, 50.0f, true, 0.05f},
        {"police car backing at 50, minigun car at 60", -50.0f, 60.0f, true, 0.06f},
        {"police car at 30 moving, minigun car at 60", 30.0f, 60.0f, true, 0.03f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new scene for each case keeps health, log lines and the gangster's speed from carrying
        // over.
        Chase t(4);
        t.ram(k.policeCar, k.minigunCar);
        EXPECT_FLOAT_EQ(t.health(), 1.0f - k.damage);
        // The script logs this line for a touch that is too slow, so it must be there exactly when
        // the hit does not count.
        EXPECT_EQ(t.g.logged("hollaa jiyaa hit"), !k.counts);
        EXPECT_EQ(t.healthBar->localScale().y, 1.0f);  // only x is the health
        EXPECT_EQ(speedOf(t.gangster) > 0.0f, k.counts);
    }
}

// Steps by hand instead of calling ram(), whose second frame would let the gangster's controller
// change the speed before it is read.
TEST(RammingDamage, EachCountedHitMakesTheGangsterFiveFaster) {
    Chase t(4);
    setSpeed(fieldsOf(t.c).playerCar, 90.0f);
    t.bumper->setPosition(t.volume().position());
    t.g.step();
    EXPECT_FLOAT_EQ(speedOf(t.gangster), 5.0f);  // it stood, so rolling took nothing first
}

// The speeds lie just above a round value. At 80.001 twelve hits take 0.960012 and the thirteenth
// passes 1. At 40.001, barely over the limit for a counted hit, 24 hits take 0.960024 and the 25th
// passes 1.
TEST(RammingDamage, AFullBarTakesThirteenFastHitsOrTwentyFiveSlowOnes) {
    for (auto [speed, hits] : {std::pair{80.001f, 13}, std::pair{40.001f, 25}}) {
        SCOPED_TRACE(speed);
        Chase t(4);
        EXPECT_EQ(t.ramsToEmpty(speed), hits);
        // An emptied bar has its whole scale set to zero, not just the x that carried the health.
        EXPECT_EQ(t.healthBar->localScale(), glm::vec3(0.0f));
    }
}

TEST(RammingDamage, SmokeShowsOnTheHitThatReachesHalf) {
    Chase t(4);
    t.setHealth(0.60f);
    t.ram(70.0f);  // 0.53
    EXPECT_FALSE(t.smoke->activeSelf());
    // Still above half, and set by hand, so it is the next ram that takes the bar across 0.5.
    t.setHealth(0.52f);
    t.ram(80.0f);  // 0.44
    EXPECT_TRUE(t.smoke->activeSelf());
}

// A bar of 0.08 less 80 / 1000 lands on 0 and not below it, so this fails if the script takes only
// negative health as empty.
TEST(RammingEndings, ExactlyZeroIsEmptyAndLevelsSevenAndEightTakeTheCarOut) {
    for (int level : {7, 8}) {
        SCOPED_TRACE(level);
        Chase t(level);
        t.setHealth(0.08f);
        setSpeed(fieldsOf(t.c).playerCar, 80.0f);
        t.bumper->setPosition(t.volume().position());
        // Runs just the frame of the hit. The effects checked below come at once, while taking the
        // car out waits for the delayed call, so the tag is still Enemy here.
        t.g.step();
        EXPECT_EQ(t.healthBar->localScale(), glm::vec3(0.0f));
        EXPECT_TRUE(t.next->activeSelf());
        EXPECT_EQ(t.reports(), 1);
        EXPECT_TRUE(t.ramming->isInvoking("InActiveCar"));
        EXPECT_EQ(t.gangster->tag, "Enemy");

        t.g.step();  // the delayed call of 0.0001 s
        EXPECT_EQ(t.gangster->tag, "Untagged");
        EXPECT_FALSE(t.dot->activeSelf());
        EXPECT_FALSE(t.healthBar->parent()->activeSelf());
        EXPECT_TRUE(t.gangster->getComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(t.gangster->child(1)->activeSelf());
        EXPECT_FALSE(t.gangster->child(2)->activeSelf());
        EXPECT_TRUE(t.healthBar->activeSelf());  // only its frame goes
    }
}

// In level 4 an empty bar leads to nothing more. In level 5 it passes a hit to the fire bar, and
// since no ending has run yet, later rams do so again.
TEST(RammingEndings, OtherLevelsOnlyEmptyTheBarAndEveryLaterHitRunsTheEndAgain) {
    Chase t(4);
    t.setHealth(0.01f);
    t.ram(80.0f);
    EXPECT_EQ(t.healthBar->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(t.reports(), 0);
    EXPECT_EQ(t.gangster->tag, "Enemy");
    EXPECT_FALSE(t.next->activeSelf());

    Chase five(5);
    five.setHealth(0.01f);
    five.ram(80.0f);
    // The ram takes the health from 0.01 to -0.07, which counts as empty, and the fire hit that
    // follows takes 0.005 from a full fire bar.
    EXPECT_FLOAT_EQ(five.fireLeft(), 0.995f);
    five.ram(80.0f);  // the bar is below 0 again: another fire hit
    EXPECT_FLOAT_EQ(five.fireLeft(), 0.99f);
}

// The ending runs once: a second hit on a stopped gangster would step the task chain again
// (levels 7 and 8), arrest again (3) or break it down again (5).
TEST(RammingEndings, AStoppedGangsterTakesNoMoreHitsAndStands) {
    for (int level : {3, 5, 7, 8}) {
        SCOPED_TRACE(level);
        Chase t(level);
        // Level 5 ends through the fire bar: 0.005 is the width of one hit, so a single FireGotHit
        // empties it, and the second that follows lets the breakdown finish stopping the car.
        if (level == 5) {  // the minigun's breakdown, with the health bar already empty
            t.healthBar->setLocalScale(glm::vec3(0.0f));
            t.setFireLeft(0.005f);
            t.fire->FireGotHit();
            t.g.advance(1.0);
        } else {
            // Less than the 0.08 that a ram at 80 takes, so this one hit brings the level's
            // ending.
            t.setHealth(0.05f);
            t.ram(80.0f);
        }
        const int reports = t.reports();
        // The sum covers both scripts, so a restarted arrest or breakdown would show whichever of
        // them runs it.
        const int sequences = t.ramming->runningSequences() + t.fire->runningSequences();
        const float speed = speedOf(t.gangster);
        t.ram(80.0f);
        EXPECT_EQ(t.reports(), reports);
        EXPECT_EQ(t.ramming->runningSequences() + t.fire->runningSequences(), sequences);
        // In levels 7 and 8 the delayed call already ran in the second frame of the first ram, so
        // one still pending here could only come from the second hit.
        EXPECT_FALSE(t.ramming->isInvoking("InActiveCar"));
        EXPECT_FLOAT_EQ(t.fireLeft(), level == 5 ? 0.0f : 1.0f);
        // Not an equality, because the gangster may lose speed by itself during the ram. What must
        // not appear is the gain of 5.
        EXPECT_LE(speedOf(t.gangster), speed);  // no speed-up either
        if (level == 3) continue;               // its path mover stops it; the vehicle above only takes speed

        setSpeed(t.gangster, 50.0f);  // its body is kinematic: it no longer drives
        const glm::vec3 at = t.gangster->position();
        // A second at 50 would carry a driving gangster well away, so an unchanged position shows
        // that it stands.
        t.g.advance(1.0);
        EXPECT_EQ(speedOf(t.gangster), 0.0f);
        EXPECT_EQ(t.gangster->position(), at);
    }
}

// A gangster whose body is kinematic for any other reason (a path-driven car, a level
// without a ramming ending) is still being chased: slow hits are logged, fast ones damage
// and speed it up.
TEST(RammingEndings, OnlyTheEndingsStopTheHitsNotAKinematicBody) {
    // Level 4 has no ending by ramming and the other levels do, so both kinds are checked with a
    // kinematic body.
    for (int level : {3, 4, 5, 7, 8}) {
        SCOPED_TRACE(level);
        Chase t(level);
        t.gangster->getComponent<engine::Rigidbody>()->isKinematic = true;
        t.ram(30.0f);
        EXPECT_TRUE(t.g.logged("hollaa jiyaa hit"));
        setSpeed(fieldsOf(t.c).playerCar, 80.0f);
        t.bumper->setPosition(t.volume().position());
        t.g.step();
        // Only the second touch took health: the one at 30 was too slow, and 80 / 1000 leaves
        // 0.92.
        EXPECT_FLOAT_EQ(t.health(), 0.92f);
        EXPECT_FLOAT_EQ(speedOf(t.gangster), 5.0f);  // until its kinematic body stops it again
    }
}

// Level 8's gangster can also end by the minigun: once it breaks down, ramming it empty
// later neither takes it out nor steps the task chain a second time.
TEST(RammingEndings, LevelEightsBreakdownIsAnEndingToo) {
    // No frame runs between the fire hit and the ram, so the hits must stop when the breakdown
    // starts and not when it has stopped the car.
    Chase t(8);
    t.setFireLeft(0.005f);
    t.fire->FireGotHit();
    t.setHealth(0.05f);
    t.ram(80.0f);
    EXPECT_FLOAT_EQ(t.health(), 0.05f);
    EXPECT_FALSE(t.ramming->isInvoking("InActiveCar"));
    // The breakdown itself reports in level 8, but the ram ran only two frames, far short of the
    // second that the breakdown needs. A count here would come from the ramming.
    EXPECT_EQ(t.reports(), 0);
}

// The touch of a bike is settled before speed matters. At speed 0 a car would log a slow hit, but
// a bike reports at once and its health bar stays full.
TEST(RammingEndings, ABikeStopsAtTheFirstTouchAtAnySpeed) {
    Chase t(4);
    t.ramming->isBike = true;
    t.ram(0.0f);
    EXPECT_EQ(t.reports(), 1);
    EXPECT_FLOAT_EQ(t.health(), 1.0f);
    EXPECT_FALSE(t.g.logged("hollaa jiyaa hit"));
}

// At 100 a counted hit would take 0.1 and a slow one would be logged. Neither happens, so the
// touch was ignored and not judged too slow.
TEST(RammingEndings, OnlyPlayerCollidersRam) {
    Chase t(4);
    t.bumper->tag = "Untagged";
    t.ram(100.0f);
    EXPECT_FLOAT_EQ(t.health(), 1.0f);
    EXPECT_FALSE(t.g.logged("hollaa jiyaa hit"));
}

// Counted from the hit, the fade comes at 0 s, the cutscene at 1 s, the second fade at 5 s, the
// shot's end at 6 s, the root's end at 7 s and the completed level at 9 s. The advances below add
// up to this: 1 + 4 + 1 + 1 + 2.
TEST(ArrestCutscene, LevelThreeStopsTheGangsterAndCompletesNineSecondsLater) {
    Chase t(3);
    GameObject& root = *fieldsOf(t.c).Cutscene_level_1[5];
    GameObject& fade = *fieldsOf(t.c).fadeToBlack;
    t.setHealth(0.05f);
    setSpeed(fieldsOf(t.c).playerCar, 60.0f);
    t.bumper->setPosition(t.volume().position());
    t.g.step();
    EXPECT_TRUE(t.volume().getComponent<engine::PathMover>()->paused);
    // The wheels turn by their own Spin components, so pausing the path mover alone would leave
    // them spinning on a standing car.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(t.volume().child(0)->child(i)->getComponent<engine::Spin>()->enabled());
    EXPECT_TRUE(fade.activeSelf());
    EXPECT_FALSE(root.activeSelf());

    t.g.advance(1.0);
    EXPECT_FALSE(fade.activeSelf());
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(root.child(0)->activeSelf());
    t.g.advance(4.0);
    EXPECT_TRUE(fade.activeSelf());
    EXPECT_TRUE(root.child(0)->activeSelf());
    t.g.advance(1.0);
    EXPECT_FALSE(root.child(0)->activeSelf());
    EXPECT_TRUE(fade.activeSelf());  // on again at once
    EXPECT_TRUE(fieldsOf(t.c).playerCar->getComponent<engine::Rigidbody>()->isKinematic);
    t.g.advance(1.0);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(fade.activeSelf());
    // Stops one frame short, so the following step pins the completion to its exact frame.
    t.g.advance(2.0 - GameplayFixture::kStep);
    EXPECT_FALSE(fieldsOf(t.c).level_complete->activeSelf());
    t.g.step();
    EXPECT_TRUE(fieldsOf(t.c).level_complete->activeSelf());
}

TEST(ArrestCutscene, AMissingRootIsLoggedOnceAndTheRestRuns) {
    Chase t(3);
    // Leaves entries 0 to 4, so the arrest cutscene's entry 5 lies past the end of the list. The
    // script has to check the size before it reads the entry.
    fieldsOf(t.c).Cutscene_level_1.resize(5);
    t.setHealth(0.05f);
    t.ram(60.0f);
    t.g.advance(9.0);
    EXPECT_EQ(t.g.loggedCount("catch_gangster: no arrest cutscene root (Cutscene_level_1 entry 5)"), 1);
    // The missing root costs only its pictures: the waits still run to the end, and the level
    // completes within the same 9 s.
    EXPECT_TRUE(fieldsOf(t.c).level_complete->activeSelf());
}

// On paper 200 hits of 0.005 empty a bar of 1, but the rounding of the repeated float subtraction
// leaves a little above 0, so it takes one more hit. No frame runs in this test, so what is
// checked happens inside FireGotHit itself.
TEST(FireBar, AFullBarBreaksDownOnTheTwoHundredAndFirstHit) {
    Chase t(4);
    for (int i = 0; i < 200; ++i) t.fire->FireGotHit();
    EXPECT_GT(t.fireLeft(), 0.0f);
    EXPECT_EQ(t.fire->runningSequences(), 0);
    EXPECT_EQ(t.gangster->tag, "Enemy");

    t.fire->FireGotHit();
    EXPECT_EQ(t.fireBar->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(t.fire->runningSequences(), 1);
    EXPECT_EQ(t.gangster->tag, "Untagged");
    EXPECT_TRUE(t.explosion->activeSelf());
    EXPECT_FALSE(t.fireBar->parent()->activeSelf());
    EXPECT_FALSE(t.gangster->child(1)->activeSelf());
    t.fire->FireGotHit();  // an empty bar starts another breakdown
    EXPECT_EQ(t.fire->runningSequences(), 2);
}

TEST(FireBar, TheBreakdownBlinksThenStopsTheCarAndEndsEachLevelItsWay) {
    for (int level : {5, 8}) {
        SCOPED_TRACE(level);
        Chase t(level);
        t.setFireLeft(0.005f);
        t.fire->FireGotHit();
        t.g.advance(0.5);
        // The breakdown hid this part at once, so seeing it again at half a second shows that it
        // blinks. The body stays free until the blinking is over.
        EXPECT_TRUE(t.gangster->child(1)->activeSelf());
        EXPECT_FALSE(t.gangster->getComponent<engine::Rigidbody>()->isKinematic);
        t.g.advance(0.5);
        EXPECT_TRUE(t.gangster->getComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(t.gangster->child(1)->activeSelf());
        EXPECT_FALSE(t.gangster->child(2)->activeSelf());
        // Level 8 brings the next gangster and one report. Level 5 does neither and opens its own
        // cutscene, with the completed level 5 s later.
        EXPECT_EQ(t.next->activeSelf(), level == 8);
        EXPECT_EQ(t.reports(), level == 8 ? 1 : 0);
        if (level == 5) {
            EXPECT_TRUE(fieldsOf(t.c).Cutscene_level_1[17]->activeSelf());
            t.g.advance(5.0);
            EXPECT_TRUE(fieldsOf(t.c).level_complete->activeSelf());
        }
    }
}

// Moves its object during the frame's updates, after the marker's own update.
class TargetMover : public engine::Behaviour {
public:
    ENGINE_TYPE(DrivingTestTargetMover)
    static void describe(engine::Describe<TargetMover>&) {}
    void update() override {
        gameObject().setLocalPosition(gameObject().localPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
        // The turn grows by 10 degrees a frame, so a marker that copied the rotation a frame late
        // would be 10 degrees off.
        gameObject().setLocalRotation(glm::angleAxis(glm::radians(float(++turns) * 10.0f), glm::vec3(0, 1, 0)));
    }
    int turns = 0;
};

TEST(GangsterMarker, FollowsItsTargetAfterMovementWithTheOffset) {
    GameplayFixture g;
    // Created before the target, so its update comes first. If it followed there, it would trail
    // the target by one unit and one turn; it must follow after the updates.
    auto* marker = g.world.createObject("Marker")->addComponent<FollowGangsterCar>();
    EXPECT_EQ(marker->offset, glm::vec3(0.0f, 7.5f, 0.0f));
    GameObject* target = g.world.createObject("Target");
    target->setLocalPosition({10.0f, 0.0f, 5.0f});
    target->addComponent<TargetMover>();
    marker->target = target;
    for (int i = 0; i < 3; ++i) {
        g.step();
        EXPECT_EQ(marker->gameObject().position(), target->position() + glm::vec3(0.0f, 7.5f, 0.0f));
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared: 1 means that both face the same way.
        EXPECT_NEAR(std::abs(glm::dot(marker->gameObject().rotation(), target->rotation())), 1.0f, 1e-6f);
    }
    marker->target = nullptr;
    // Two frames without a target, so a message logged per frame would be counted twice.
    g.step(2);
    EXPECT_EQ(g.loggedCount("FollowGangsterCar: 'Marker' has no target"), 1);
}

TEST(PrisonZone, ShowsTheShootButtonForThePlayerAndFailsWhenTheThiefArrives) {
    GameplayFixture g({.level = 4});
    GameObject* zone = g.world.createObject("Prison");
    zone->setPosition(kChase);
    auto* box = zone->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(6.0f);
    auto* prison = zone->addComponent<Prison_Caught_Detection>();
    GameObject* button = g.world.createObject("ShootButton");
    button->setActive(false);
    prison->ShootButton = button;
    // Puts a new object into the zone and runs one frame. The log is cleared just before, so the
    // lines afterwards belong to this visit. The visitor stays in the zone, and its pointer is
    // returned so that a test can move it out.
    auto visit = [&](const std::string& tag) {
        GameObject* o = g.world.createObject(tag + "Visitor");
        o->tag = tag;
        o->addComponent<engine::BoxCollider>();
        o->setPosition(kChase);
        g.logLines.clear();
        g.step();
        return o;
    };

    visit("Untagged");
    EXPECT_EQ(g.logLines, std::vector<std::string>{"Captured Prison outer"});
    EXPECT_FALSE(button->activeSelf());

    GameObject* player = visit("Player");
    EXPECT_EQ(g.logLines, (std::vector<std::string>{"Captured Prison outer", "Captured Prison"}));
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(fieldsOf(g.controller()).level_fail->activeSelf());

    visit("Thief");
    EXPECT_TRUE(fieldsOf(g.controller()).level_fail->activeSelf());
    EXPECT_EQ(g.loggedCount("Captured Prison"), 1);

    // The untagged visitor and the thief are still inside, so the button goes because the player
    // left and not because the zone is empty.
    player->setPosition(kAway);
    g.step();
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace game
