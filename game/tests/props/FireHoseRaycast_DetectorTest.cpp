// The fire hose: the unlimited ray along the nozzle, the 0.001 drain per frame on a "Fire"
// collider, the empty meter hidden, and in level 2 the controls and spray off and the level
// complete 2 s later.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/levelscripts/FireHoseRaycast_Detector.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kDrain = 0.001f;
constexpr int kEndFrames = 2 * 60;

// The nozzle faces +z with a ray factor of 1; the target lies 200 units ahead, so only an
// unlimited ray reaches it. The nozzle starts hidden, so that the meter is set first.
void buildHose(engine::World& world, const std::string& targetTag) {
    GameObject* nozzle = world.createObject("Nozzle");
    nozzle->setLocalPosition({-500.0f, 1.0f, -200.0f});
    nozzle->addComponent<FireHoseRaycast_Detector>()->rayDistance = 1.0f;
    nozzle->setActive(false);
    GameObject* target = world.createObject("Blaze");
    target->tag = targetTag;
    target->setLocalPosition({-500.0f, 1.0f, 0.0f});
    target->addComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 4.0f};
}

struct FireHoseTest : ::testing::Test {
    void start(int level, const std::string& targetTag = "Fire", float meter = 0.004f, float lowest = 0.0f) {
        g.reset();  // one world at a time
        g = std::make_unique<GameplayFixture>(GameplayFixture::Options{
            .level = level, .extend = [targetTag](engine::World& w) { buildHose(w, targetTag); }});
        fieldsOf(c()).fireSlider->minValue = lowest;
        fieldsOf(c()).fireSlider->setValue(meter);
        fieldsOf(c()).fireSlider->gameObject().setActive(true);
        fieldsOf(c()).sprayWater->setActive(true);
        c().show_all_game_play_buttons();
        fieldsOf(c()).joystick->stopMovement = false;
        g->object("Nozzle").setActive(true);
    }
    Gameplay_Script_Handler& c() { return g->controller(); }
    engine::Slider& meter() { return *fieldsOf(c()).fireSlider; }
    bool meterShown() { return meter().gameObject().activeSelf(); }
    // Frames on target until the meter hides, or -1 within `limit`.
    int framesToEmpty(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            const float before = meter().value();
            g->step();
            EXPECT_NEAR(meter().value(), std::max(before - kDrain, meter().minValue), 1e-6f);
            if (!meterShown()) return frame;
        }
        return -1;
    }

    std::unique_ptr<GameplayFixture> g;
};

TEST_F(FireHoseTest, EmptyMeterInLevelTwoEndsTheTaskTwoSecondsLater) {
    start(2);
    const int frames = framesToEmpty(10);
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(meter().value(), 0.0f);
    EXPECT_EQ(g->loggedCount("Blaze"), frames);
    EXPECT_TRUE(fieldsOf(c()).joystick->stopMovement);
    EXPECT_FALSE(fieldsOf(c()).gp_1->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).gp_3->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).sprayWater->activeSelf());

    // The ray stays on the fire: every frame repeats the empty step.
    meter().gameObject().setActive(true);
    g->step();
    EXPECT_FALSE(meterShown());
    g->step(kEndFrames - 2);
    EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
    g->step();
    EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());
}

TEST_F(FireHoseTest, EmptyMeterInAnotherLevelOnlyHidesTheMeter) {
    start(5);
    ASSERT_GT(framesToEmpty(10), 0);
    EXPECT_TRUE(fieldsOf(c()).sprayWater->activeSelf());
    EXPECT_TRUE(fieldsOf(c()).gp_3->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).joystick->stopMovement);
    g->advance(3.0);
    EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
}

TEST_F(FireHoseTest, NothingButFireDrainsAndAMeterThatCannotReachZeroNeverEnds) {
    start(2, "Untagged");
    g->step(20);
    EXPECT_EQ(g->loggedCount("Blaze"), 20);
    EXPECT_FLOAT_EQ(meter().value(), 0.004f);

    start(2, "Fire", 0.004f, 0.0005f);
    EXPECT_EQ(framesToEmpty(60), -1);
    EXPECT_FLOAT_EQ(meter().value(), 0.0005f);
    g->advance(3.0);
    EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
}

}  // namespace
}  // namespace game
