// The minigun turret: its aim line, self-firing at enemies, one hit a frame, the firing
// effects and shells, the cross-hairs, auto-aim and the barrel spin; and the shells.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/actors/VehicleController.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/tests/weapons/TurretRig.h"

namespace game {
namespace {

using engine::GameObject;
using test::TurretRig;

constexpr float kHit = 0.005f;

float afterHits(int hits) {
    float bar = 1.0f;
    for (int i = 0; i < hits; ++i) bar -= kHit;
    return bar;
}

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(MiniGunAim, AnEnemyOnTheLineIsShotOnceAFrameHeldOrNot) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "fire control held" : "fire control released");
        TurretRig t;
        fireHandler* enemy = t.enemy();
        for (int i = 0; i < 10; ++i) {
            if (held) t.gun->fireButton_State(true);
            t.step();
            EXPECT_TRUE(t.gun->firing);
            EXPECT_TRUE(t.effectsOn(*t.gun));
            EXPECT_TRUE(t.red(*t.gun));
        }
        EXPECT_EQ(enemy->Greenbar->localScale().x, afterHits(10));
        EXPECT_EQ(t.count("HitEffect"), 10);  // one where the line struck, each frame
        EXPECT_FALSE(t.gun->gunStartFiring);  // the frame's request is used up
    }
}

// Mounted on a car, the turret fires at an enemy on its line by itself, whether or not the
// player drives the car; a parked car's turrets are kept quiet by the scene, not here.
TEST(MiniGunAim, OnACarItFiresByItselfDrivenOrNot) {
    TurretRig t;
    fireHandler* enemy = t.enemy();
    GameObject* car = t.make("MinigunCar", glm::vec3(0.0f));
    auto* driving = car->addComponent<engine::VehicleController>();
    t.gun->gameObject().setParent(car);
    int hits = 0;
    for (bool driven : {false, true, false}) {
        SCOPED_TRACE(driven ? "driven" : "parked");
        driving->acceptDrivingInput = driven;
        t.step(3);
        hits += 3;
        EXPECT_TRUE(t.gun->firing);
        EXPECT_TRUE(t.effectsOn(*t.gun));
        EXPECT_TRUE(t.red(*t.gun));
        EXPECT_EQ(enemy->Greenbar->localScale().x, afterHits(hits));
    }
}

TEST(MiniGunAim, HeldAtAWallItFiresWithoutDamage) {
    TurretRig t;
    fireHandler* behind = t.enemy(15.0f);  // the wall stands in front of it
    t.box("Wall", "Untagged", 10.0f);
    t.hold(10);
    EXPECT_TRUE(t.effectsOn(*t.gun));
    EXPECT_TRUE(t.green(*t.gun));
    EXPECT_EQ(behind->Greenbar->localScale().x, 1.0f);
    EXPECT_EQ(t.count("HitEffect"), 10);
    EXPECT_EQ(t.count("Shell"), 1);

    t.step();  // released, nothing on the line fires it
    EXPECT_FALSE(t.gun->firing);
    EXPECT_TRUE(t.effectsOff(*t.gun));
    EXPECT_TRUE(t.green(*t.gun));
    EXPECT_EQ(t.count("HitEffect"), 10);
}

TEST(MiniGunAim, HitEffectsGoAfterOneSecond) {
    TurretRig t;
    t.box("Wall", "Untagged");
    t.hold(1);
    t.step(59);
    EXPECT_EQ(t.count("HitEffect"), 1);
    t.step();
    EXPECT_EQ(t.count("HitEffect"), 0);
}

TEST(MiniGunAim, WhileTimeStandsStillHitEffectsDoNotPileUp) {
    TurretRig t;
    t.box("Wall", "Untagged");
    t.hold(1);
    t.world.setTimeScale(0.0000001f);  // as a result or pause dialog holds it
    t.hold(600);
    EXPECT_EQ(t.count("HitEffect"), 1);
    t.world.setTimeScale(1.0f);
    t.hold(10);
    EXPECT_EQ(t.count("HitEffect"), 11);
}

TEST(MiniGunAim, HeldWithNothingOnTheLineTheCrossHairsStayAsTheyWere) {
    TurretRig t;
    t.gun->greenCrossHair->setActive(false);
    t.gun->redCrossHair->setActive(true);
    t.hold(5);
    EXPECT_TRUE(t.effectsOn(*t.gun));
    EXPECT_TRUE(t.red(*t.gun));
    EXPECT_EQ(t.count("HitEffect"), 0);
    t.step();
    EXPECT_TRUE(t.green(*t.gun));  // an idle frame sets green
}

TEST(MiniGunAim, AnEnemyWithoutAFireBarTakesNothingAndNothingFails) {
    TurretRig t;
    t.box("Decoy", "Enemy");
    t.step(3);
    EXPECT_TRUE(t.gun->firing);
    EXPECT_TRUE(t.red(*t.gun));
    EXPECT_EQ(
        std::count(t.logLines.begin(), t.logLines.end(), "MiniGunScript: 'Decoy' is an Enemy without a fireHandler"),
        1);
}

TEST(MiniGunAim, TheBrokenDownGangsterIsNoLongerHit) {
    TurretRig t;
    fireHandler* enemy = t.enemy();
    t.step(200);
    EXPECT_GT(enemy->Greenbar->localScale().x, 0.0f);
    t.step();
    EXPECT_EQ(enemy->Greenbar->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(enemy->gameObject().tag, "Untagged");
    t.step(5);
    EXPECT_EQ(enemy->runningSequences(), 1);  // one breakdown only
    EXPECT_FALSE(t.gun->firing);
    EXPECT_TRUE(t.green(*t.gun));
}

TEST(MiniGunShells, ABurstEjectsAShellEveryTenthOfASecondFromItsSpawnMark) {
    for (bool gunOne : {true, false}) {
        SCOPED_TRACE(gunOne ? "gun one" : "gun two");
        TurretRig t;
        t.gun->gunOne = gunOne;
        GameObject* mark = (gunOne ? t.gun->emptyShellSpawn_location : t.gun->emptyShellSpawn_locationForGun2).get();
        engine::Random draws(1);  // the world's seed; nothing else draws here
        t.hold(6);
        EXPECT_EQ(t.count("Shell"), 0);
        t.hold(1);
        ASSERT_EQ(t.count("Shell"), 1);
        GameObject* shell = t.world.find("Shell");
        engine::Ref<GameObject> firstShell(shell);
        EXPECT_EQ(shell->position(), mark->position());

        t.hold(1);  // the push goes through one physics step, as a force
        const float force = float(draws.range(40, 70));
        EXPECT_TRUE(near(shell->getComponent<engine::Rigidbody>()->velocity, mark->forward() * force / 60.0f));
        t.hold(4);
        EXPECT_EQ(t.count("Shell"), 1);
        t.hold(1);
        EXPECT_EQ(t.count("Shell"), 2);
        t.hold(23);
        EXPECT_EQ(t.count("Shell"), 5);
        EXPECT_TRUE(firstShell->activeInHierarchy());
        t.hold(1);  // the first is 0.5 s old as the sixth comes
        EXPECT_FALSE(firstShell && firstShell->activeInHierarchy());
        EXPECT_EQ(t.count("Shell"), 5);
        for (int i = 0; i < 5; ++i) draws.range(40, 70);  // the second to sixth shells' pushes
        t.hold(6);  // the seventh may be an old shell again: at its mark, at rest, pushed anew
        GameObject* seventh = t.world.roots().back().get();
        ASSERT_EQ(seventh->name, "Shell");
        EXPECT_EQ(seventh->position(), mark->position());
        t.hold(1);
        EXPECT_TRUE(near(seventh->getComponent<engine::Rigidbody>()->velocity,
                         mark->forward() * float(draws.range(40, 70)) / 60.0f));

        t.step(31);  // released: no more shells, the last ones go
        EXPECT_EQ(t.count("Shell"), 0);
        EXPECT_EQ(t.gun->runningSequences(), 0);
    }
}

TEST(MiniGunShells, PressingAgainWithinATenthRunsASecondShellSequence) {
    TurretRig t;
    t.hold(3);
    t.step();  // released for a frame
    t.hold(1);
    EXPECT_EQ(t.gun->runningSequences(), 2);
    t.hold(30);
    EXPECT_EQ(t.gun->runningSequences(), 2);
    EXPECT_EQ(t.count("Shell"), 10);  // twice the steady five in half a second
}

TEST(MiniGunAutoAim, TurnsToTheNearestTargetUnlessTheSightIsBlocked) {
    struct Blocker {
        const char* what;
        bool present;
        int layer;
        const char* tag;
        bool turns;
    };
    const Blocker cases[] = {
        {"no blocker", false, 0, "Untagged", true},
        {"a wall on layer 0", true, 0, "Untagged", false},
        {"the player's own car", true, 0, "Player", true},
        {"something on layer 5", true, 5, "Untagged", true},
    };
    for (const Blocker& k : cases) {
        SCOPED_TRACE(k.what);
        TurretRig t;
        t.gun->searchLayer = (1 << 0) | (1 << 5);
        GameObject* far = t.box("FarTarget", "Enemy", 15.0f);
        GameObject* nearTarget = t.box("NearTarget", "Enemy", 0.0f);
        nearTarget->setLocalPosition({8.0f, 0.0f, 0.0f});
        far->layer = nearTarget->layer = 13;
        if (k.present) {
            GameObject* blocker = t.box("Blocker", k.tag, 0.0f);
            blocker->setLocalPosition({4.0f, 0.0f, 0.0f});
            blocker->layer = k.layer;
        }
        const glm::quat before = t.gun->robotObject->rotation();
        t.gun->AutoAimPressed();
        if (k.turns) {
            EXPECT_TRUE(near(t.gun->robotObject->forward(), {1.0f, 0.0f, 0.0f}));
        } else {
            EXPECT_EQ(t.gun->robotObject->rotation(), before);
            EXPECT_TRUE(t.logged("Sight is blocked"));
        }
    }
}

TEST(MiniGunAutoAim, NothingInRangeIsLoggedAndTargetsAllBeyondTheRadiusGiveTheFirst) {
    TurretRig t;
    t.gun->layerMask = 1 << 13;
    t.gun->AutoAimPressed();
    EXPECT_TRUE(t.logged("Enemy not in range"));

    // Centres beyond the radius, boxes reaching into the sphere.
    GameObject* first = t.box("First", "Enemy", 0.0f);
    GameObject* second = t.box("Second", "Enemy", 0.0f);
    first->setLocalPosition({0.0f, 0.0f, -20.5f});
    second->setLocalPosition({20.2f, 0.0f, 0.0f});
    first->layer = second->layer = 13;
    t.gun->AutoAimPressed();
    EXPECT_TRUE(near(t.gun->robotObject->forward(), {0.0f, 0.0f, -1.0f}));
}

TEST(MiniGunBarrels, TheSpinTurnsTheBarrelsByTheFrameTimesTheSpeed) {
    TurretRig t;
    t.step();
    t.gun->barrelRotationSpeed = 600.0f;  // 10 degrees in a frame of 1/60 s
    t.gun->fireBarrel_Rotation();
    const glm::quat expected = glm::angleAxis(glm::radians(10.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(std::abs(glm::dot(t.gun->miniGun_FrontSideRotator->rotation(), expected)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace game
