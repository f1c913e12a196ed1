// The cutscenes of levels 7 to 12 as the briefing's OK and the task chain run them.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/media/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/cutscenes/CutsceneTimeline.h"

namespace game {
namespace {

constexpr uint64_t kSeed = 7;

// The radio's first clip, drawn from 1 and 2 as the cutscene draws it.
std::string firstRadioClip() {
    engine::Random random(kSeed);
    return "radio" + std::to_string(random.range(1, 3));
}

// Levels 11 and 12 start in the car with the walking controls of the scene still up.
void seatedInCar(Stage& s) {
    s.c.loadThirdPersonControls();
    s.g.world.random().reseed(kSeed);
}

void level9ShotsReady(Stage& s) { fieldsOf(s.c).Cutscene_level_1[8]->setActive(true); }

// The police car stands on its body; the placement mark faces east.
void level9Closing(Stage& s) {
    fieldsOf(s.c).levelTasks = 1;
    fieldsOf(s.c).playerCar->setActive(true);
    fieldsOf(s.c).playerCar->getComponent<engine::Rigidbody>()->isKinematic = false;
    fieldsOf(s.c).cutscenePosition[0]->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
}

const CutsceneCase kCases[] = {
    {"Level7Opening", 7, nullptr, {{0, briefingOk}}, 3, {"0.50: +fade", "1.50: -fade " + kWalkingBack, "2.00: +hud"}},
    {"Level8Opening", 8, nullptr, {{0, briefingOk}}, 3, {"0.50: +fade", "1.50: -fade " + kWalkingBack, "2.00: +hud"}},
    {"Level9Opening",
     9,
     level9ShotsReady,
     {{0, briefingOk}},
     8,
     {"0.00: +cut8/0", "2.00: +hud", "3.00: +fade", "4.00: -fade -cut8/0 +cut8/1", "7.00: +fade",
      "7.50: -fade -cut8/1 " + kWalkingBack}},
    // The car is frozen at once and hidden at 0.5 s, where the closing plays.
    {"Level9Closing",
     9,
     level9Closing,
     {{0, report}},
     6,
     {"0.00: +fade +carKinematic cut9At=-5,0,5 yaw 90 tasks=2", "0.50: +cut9/0 -car -marks", "3.00: -fade",
      "5.00: +fade", "5.50: -cut9/0 +complete music="}},
    // The radio is started at the fade, while the car is still hidden.
    {"Level11Opening",
     11,
     seatedInCar,
     {{0, briefingOk}},
     11,
     {"0.00: +cut18", "2.00: +hud", "9.00: +fade radio=" + firstRadioClip(),
      "10.00: -fade -cut18 -walkSet +driveSet +car music=background0"}},
    {"Level12Opening",
     12,
     seatedInCar,
     {{0, briefingOk}},
     4,
     {"0.00: +cut20", "2.00: +hud", "2.50: +fade radio=" + firstRadioClip(),
      "3.50: -fade -cut20 -walkSet +driveSet +car music=background0"}},
    {"Level11Closing",
     11,
     nullptr,
     {{0, report}},
     5,
     {"0.00: +fade tasks=1", "0.90: -fade +cut19", "3.90: -cut19 +complete music="}},
    {"Level12Closing",
     12,
     nullptr,
     {{0, report}},
     5,
     {"0.00: +fade tasks=1", "0.90: -fade +cut21", "3.90: -cut21 +complete music="}},
};

struct Levels7To12Test : testing::TestWithParam<CutsceneCase> {};

TEST_P(Levels7To12Test, RunsStepByStep) { EXPECT_EQ(runCase(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cutscenes, Levels7To12Test, testing::ValuesIn(kCases), CaseName());

// The radio it starts belongs to the controller and keeps playing every 15 s.
TEST(Level11OpeningTest, TheRadioGoesOnAfterTheCutscene) {
    StagedLevel staged(11);
    seatedInCar(staged.stage);
    Gameplay_Script_Handler& c = staged.stage.c;
    briefingOk(staged.stage);
    staged.g.advance(10.0);
    auto* radio = fieldsOf(c).playerCar->getComponent<engine::AudioSource>();
    EXPECT_FALSE(radio->isPlaying());  // the car was hidden when the first clip came
    staged.g.advance(15.0);
    EXPECT_TRUE(radio->isPlaying());
}

}  // namespace
}  // namespace game
