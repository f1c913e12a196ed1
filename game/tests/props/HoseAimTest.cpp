// The hose's aim on its nozzle: while the spray button is held the holder faces the fire,
// and a hose with no fire logs once and lets the frames go on.
#include <gtest/gtest.h>

#include "game/levelscripts/HoseAim.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

void buildHose(engine::World& world) {
    GameObject* holder = world.createObject("HoseHolder");
    GameObject* fire = world.createObject("Fire");
    fire->setLocalPosition({30.0f, 2.0f, 50.0f});
    auto* aim = world.createObject("Nozzle")->addComponent<HoseAim>();
    aim->hoseInHand_Person = holder;
    aim->fire = fire;
}

TEST(HoseAimTest, SprayingTurnsTheHolderToTheFire) {
    GameplayFixture g({.level = 2, .extend = buildHose});
    GameObject& holder = g.object("HoseHolder");
    auto* aim = g.object("Nozzle").getComponent<HoseAim>();
    g.step();
    EXPECT_NEAR(holder.forward().z, 1.0f, 1e-4f);  // not spraying: left as it stands

    aim->sprayingWater = true;
    g.step();
    const glm::vec3 toFire = glm::normalize(g.object("Fire").position() - holder.position());
    EXPECT_NEAR(glm::dot(holder.forward(), toFire), 1.0f, 1e-4f);

    aim->fire = nullptr;
    g.step(3);
    EXPECT_EQ(g.loggedCount("HoseAim: no fire to turn the hose to"), 1);
}

}  // namespace
}  // namespace game
