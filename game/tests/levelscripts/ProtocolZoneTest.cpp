// The protocol zone: its countdown outside, its reset inside, its expiry and the failure.
#include <gtest/gtest.h>

#include "engine/actors/PathMover.h"
#include "engine/actors/VehicleController.h"
#include "engine/media/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kSecond = 60;  // frames

engine::PathMover& addMover(GameObject& object) {
    auto& mover = *object.addComponent<engine::PathMover>();
    mover.speed = 0.0f;
    mover.points = {object.position()};
    return mover;
}

// Level 2's zone, with its countdown line, the traffic beside it, the failure scene and the
// fire truck inside it.
struct ProtocolZoneTest : testing::Test {
    GameplayFixture g{GameplayFixture::Options{2}};
    Gameplay_Script_Handler& c = g.controller();
    Protocol_Detection_Script& zone = *fieldsOf(c).Protocol_Detection_Script;
    engine::Text& line = *g.world.createObject("ProtocolLine")->addComponent<engine::Text>();
    engine::Animation& pulse = *line.gameObject().addComponent<engine::Animation>();
    engine::PathMover& zoneMover = addMover(zone.gameObject());
    GameObject& traffic0 = *g.world.createObject("Traffic0");
    GameObject& traffic1 = *g.world.createObject("Traffic1");
    GameObject& failScene = *g.world.createObject("FailScene");
    GameObject& temp = *g.world.createObject("TempProtocol");
    GameObject& truck = *fieldsOf(c).playerFireTruck;
    engine::BoxCollider& truckBody = *truck.addComponent<engine::BoxCollider>();

    void SetUp() override {
        pulse.setEnabled(false);
        zone.TimerText = &line;
        zone.OtherVehicles = {&traffic0, &traffic1};
        addMover(traffic0);
        addMover(traffic1);
        zone.levelFailCutSceneObjects = {&failScene};
        failScene.setActive(false);
        zone.tempProtocol = &temp;
        truck.setActive(true);
        zone.gameObject().setActive(true);
        g.step();
    }
    void leave() { zone.onTriggerExit(truckBody); }
    void enter() { zone.onTriggerEnter(truckBody); }
    bool failedOver() const { return !line.enabled() && zoneMover.paused && failScene.activeSelf(); }
};

TEST_F(ProtocolZoneTest, ShowingTheZoneHidesItsStandInAndStartsFromFifteen) {
    EXPECT_FALSE(temp.activeSelf());
    EXPECT_EQ(zone.TimerVal, 15.0f);
    EXPECT_TRUE(line.enabled());
}

// The line stays empty for a second, then shows 14 in red; 15 is never shown.
struct ProtocolCountdownTest : ProtocolZoneTest, testing::WithParamInterface<std::pair<bool, const char*>> {};

TEST_P(ProtocolCountdownTest, LeavingCountsDownOncePerSecondInRed) {
    const auto& [mm_ss, first] = GetParam();
    zone.mm_ss = mm_ss;
    leave();
    EXPECT_TRUE(line.enabled());
    EXPECT_TRUE(g.logged("Exit"));
    g.step(kSecond - 1);
    EXPECT_EQ(line.text, "");
    EXPECT_FALSE(pulse.enabled());
    g.step();
    EXPECT_EQ(line.text, first);
    EXPECT_EQ(line.colour, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(pulse.enabled());
    g.step(kSecond);
    EXPECT_EQ(zone.TimerVal, 13.0f);
}

INSTANTIATE_TEST_SUITE_P(Display, ProtocolCountdownTest,
                         testing::Values(std::make_pair(false, "Follow the Protocol within 14 seconds!"),
                                         std::make_pair(true, "Follow the Protocol within 00:14 seconds")));

// The old loop looks at the flag only after its tick: it takes one more second off, unseen.
TEST_F(ProtocolZoneTest, EnteringAgainHidesTheLineAtOnceAndTheNextExitStartsFromFifteen) {
    leave();
    g.step(kSecond + kSecond / 2);
    enter();
    EXPECT_FALSE(line.enabled());
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(zone.TimerVal, 15.0f);
    g.step(kSecond / 2);
    EXPECT_EQ(zone.TimerVal, 14.0f);
    EXPECT_FALSE(line.enabled());
    g.step(3 * kSecond);
    EXPECT_EQ(zone.TimerVal, 14.0f);
    leave();
    g.step(kSecond);
    EXPECT_EQ(zone.TimerVal, 14.0f);
    EXPECT_EQ(line.text, "Follow the Protocol within 14 seconds!");
}

TEST_F(ProtocolZoneTest, LeavingTwiceWithinASecondRunsTwoLoops) {
    leave();
    g.step(kSecond / 4);
    enter();
    g.step(kSecond / 4);
    leave();
    g.step(kSecond / 2);
    EXPECT_EQ(zone.TimerVal, 14.0f);  // the first loop's tick
    g.step(kSecond / 2);
    EXPECT_EQ(zone.TimerVal, 13.0f);  // the second's
    g.step(kSecond);
    EXPECT_EQ(zone.TimerVal, 11.0f);
}

TEST_F(ProtocolZoneTest, StoppedTheTimeAndTheLineStay) {
    zone.Stop = true;
    leave();
    g.step(3 * kSecond);
    EXPECT_EQ(zone.TimerVal, 15.0f);
    EXPECT_EQ(line.text, "");
}

// Only the player's vehicle counts: not the walker, not a vehicle without the tag.
TEST_F(ProtocolZoneTest, OtherCollidersNeitherStartNorStopTheCountdown) {
    auto& walker = *fieldsOf(c).thirdPersonPlayer->addComponent<engine::BoxCollider>();
    GameObject& other = *g.world.createObject("OtherCar");
    other.addComponent<engine::VehicleController>();
    auto& otherBody = *other.addComponent<engine::BoxCollider>();
    for (engine::Collider* collider :
         {static_cast<engine::Collider*>(&walker), static_cast<engine::Collider*>(&otherBody)})
        zone.onTriggerExit(*collider);
    g.step(2 * kSecond);
    EXPECT_EQ(zone.TimerVal, 15.0f);
    EXPECT_FALSE(zone.shouldLoop);

    leave();
    g.step(kSecond);
    for (engine::Collider* collider :
         {static_cast<engine::Collider*>(&walker), static_cast<engine::Collider*>(&otherBody)})
        zone.onTriggerEnter(*collider);
    g.step(kSecond);
    EXPECT_EQ(zone.TimerVal, 13.0f);
    EXPECT_TRUE(line.enabled());
}

// 0 is reached 15 s after leaving; the zone gives up 0.5 s later and the dialog 3 s after.
TEST_F(ProtocolZoneTest, ReachingZeroStopsEverythingAndFailsTheLevel) {
    c.show_all_game_play_buttons();
    leave();
    g.step(15 * kSecond);
    EXPECT_EQ(zone.TimerVal, 0.0f);
    g.step(kSecond / 2 - 1);
    EXPECT_FALSE(failedOver());
    EXPECT_TRUE(fieldsOf(c).gp_3->activeSelf());
    g.step();
    EXPECT_TRUE(failedOver());
    EXPECT_TRUE(fieldsOf(c).gp_1->activeSelf());  // only the third group goes
    EXPECT_FALSE(fieldsOf(c).gp_3->activeSelf());
    EXPECT_TRUE(fieldsOf(c).joystick->stopMovement);
    EXPECT_TRUE(traffic0.getComponent<engine::PathMover>()->paused);
    EXPECT_TRUE(traffic1.getComponent<engine::PathMover>()->paused);
    g.step(kSecond / 2);
    EXPECT_EQ(zone.TimerVal, -1.0f);  // the loop ticks on below 0
    g.step(3 * kSecond - kSecond / 2 - 1);
    EXPECT_FALSE(fieldsOf(c).level_fail->activeSelf());
    g.step();
    EXPECT_TRUE(fieldsOf(c).level_fail->activeSelf());
}

// Two loops tick half a second apart: 0 is gone before the check half a second later.
TEST_F(ProtocolZoneTest, WithTwoLoopsZeroPassesBeforeTheCheck) {
    leave();
    g.step(kSecond / 2);
    enter();
    leave();
    g.step(10 * kSecond);
    EXPECT_LT(zone.TimerVal, 0.0f);
    EXPECT_FALSE(failedOver());
    EXPECT_FALSE(fieldsOf(c).level_fail->activeSelf());
}

TEST_F(ProtocolZoneTest, TheProtocolTaskEndsTheCountdown) {
    leave();
    g.step(kSecond / 2);
    fieldsOf(c).levelTasks = 1;
    c.taskHandler(2);
    EXPECT_FALSE(zone.shouldLoop);
    g.step(kSecond / 2);
    EXPECT_EQ(zone.TimerVal, 14.0f);
    g.step(20 * kSecond);
    EXPECT_EQ(zone.TimerVal, 14.0f);
    EXPECT_FALSE(fieldsOf(c).level_fail->activeSelf());
}

// Through the physics step: the truck's own box in and out of the zone's trigger volume.
TEST_F(ProtocolZoneTest, TheTriggerVolumeSeesTheTruckLeave) {
    auto& volume = *zone.gameObject().addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {10.0f, 10.0f, 10.0f};
    truck.setPosition(zone.gameObject().position());
    g.step();
    EXPECT_FALSE(line.enabled());
    truck.setPosition(zone.gameObject().position() + glm::vec3(50.0f, 0.0f, 0.0f));
    g.step();
    EXPECT_TRUE(line.enabled());
    EXPECT_TRUE(g.logged("Exit"));
    EXPECT_TRUE(zone.shouldLoop);
}

}  // namespace
}  // namespace game
