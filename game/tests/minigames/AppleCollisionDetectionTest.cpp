// Apple catching: "Toys" contacts counted with their log line, the counter text, completion
// at 30 with the emission stopped, and the drag along x at depth 10.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/AppleCollisionDetection.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// As the level ships it: the basket carries the game and the "Toys" tag and sits in a
// full-screen drag area; the apples fly from their source along +z into the basket's solid
// box.
void buildToyGame(engine::World& world) {
    GameObject* camera = world.createObject("ToyCamera");
    camera->setLocalPosition({0.0f, 0.0f, -10.0f});
    auto* lens = camera->addComponent<engine::Camera>();
    lens->orthographic = true;
    lens->orthographicSize = 5.0f;
    // Left off on purpose, so that the test can see the game switch it on.
    lens->setEnabled(false);

    GameObject* source = world.createObject("AppleSource");
    // Same x and y as the basket, which stands 10 further along z: apples flying straight along z
    // must meet it, well within their range of 20.
    source->setLocalPosition({0.0f, 2.0f, 0.0f});
    auto* apples = source->addComponent<engine::ParticleSystem>();
    apples->rate = 60.0f;
    apples->speed = 60.0f;
    apples->range = 20.0f;
    // The counting rests on these contact reports.
    apples->sendCollisions = true;

    GameObject* canvas = world.createObject("ToyCanvas");
    canvas->addComponent<engine::Canvas>();
    GameObject* basket = world.createObject("Basket", canvas);
    // The tag examined is that of the object the apple hits, here the basket itself.
    basket->tag = "Toys";
    basket->setLocalPosition({0.0f, 2.0f, 10.0f});
    auto* area = basket->addComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the area over the whole canvas, so
    // a press far from the basket's picture can still start the drag.
    area->anchorMin = {0.0f, 0.0f};
    area->anchorMax = {1.0f, 1.0f};
    area->size = {0.0f, 0.0f};
    basket->addComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    auto* game = basket->addComponent<AppleCollisionDetection>();
    game->miniGameCamera = lens;
    game->part = apples;
    auto* count = world.createObject("Count", canvas)->addComponent<engine::Text>();
    count->text = "Catch the apples!";
    game->CountText = count;
}

struct AppleTest : ::testing::Test {
    void SetUp() override {
        // The toy objects are added to the fixture's own world, so they share it with the
        // controller whose completion dialog the tests watch.
        g = std::make_unique<GameplayFixture>(GameplayFixture::Options{.level = 13, .extend = buildToyGame});
        game = g->object("Basket").getComponent<AppleCollisionDetection>();
    }
    engine::ParticleSystem& apples() { return *g->object("AppleSource").getComponent<engine::ParticleSystem>(); }
    std::string counter() { return game->CountText->text; }
    // Every event gets a frame of its own, so a press and the moves after it are handled one by
    // one.
    void pointer(engine::InputEvent::Type type, float x, float y) {
        g->world.input().push({type, 0, {x, y}, "", 0.0f});
        g->step();
    }

    std::unique_ptr<GameplayFixture> g;
    AppleCollisionDetection* game = nullptr;
};

TEST_F(AppleTest, CountsToyContactsAndCompletesAtThirtyWithTheApplesStopped) {
    EXPECT_TRUE(game->miniGameCamera->enabled());            // switched on at its first frame
    const std::string line = "I am Here in ToysBasketToys";  // the object the apples hit
    while (game->CollectedApples == 0) {
        // The frame limit turns a game that never catches anything into a failed test instead of
        // an endless loop.
        ASSERT_LT(g->world.frameCount(), 600u);
        EXPECT_EQ(counter(), "Catch the apples!");
        g->step();
    }
    EXPECT_EQ(counter(), "Collected : 1/30");
    // Checked before every step: as long as the count is below 30, the dialog must be closed and
    // the apples still flying, so neither change can come early.
    while (game->CollectedApples < 30) {
        ASSERT_LT(g->world.frameCount(), 600u);
        EXPECT_FALSE(fieldsOf(g->controller()).level_complete->activeSelf());
        EXPECT_TRUE(apples().isEmitting());
        g->step();
    }
    EXPECT_TRUE(fieldsOf(g->controller()).level_complete->activeSelf());
    EXPECT_FALSE(apples().isEmitting());
    // One log line per contact, and the basket is the only thing hit, so the two counts must agree
    // even if several apples land in one frame.
    EXPECT_EQ(g->loggedCount(line), game->CollectedApples);

    // Apples already in the air still count, past 30.
    g->step(30);
    EXPECT_GT(game->CollectedApples, 30);
    EXPECT_EQ(counter(), "Collected : " + std::to_string(game->CollectedApples) + "/30");
    const int caught = game->CollectedApples;
    // The 30 frames before this let the last apples land; with the emission stopped, another 30
    // must add nothing.
    g->step(30);
    EXPECT_EQ(game->CollectedApples, caught);
}

TEST_F(AppleTest, OtherContactsAreLoggedButNotCounted) {
    // With the source stopped, the contact made by hand is the only one that could change the
    // count.
    apples().stop();
    GameObject& rock = g->object("Count");
    game->onParticleCollision(rock);
    // The line joins a fixed text, the object's name and its tag; an object that was given no tag
    // reads "Untagged".
    EXPECT_TRUE(g->logged("I am Here in ToysCountUntagged"));
    EXPECT_EQ(game->CollectedApples, 0);
    EXPECT_EQ(counter(), "Catch the apples!");
}

TEST_F(AppleTest, UsesItsOwnParticleSystemWhenNoneIsSet) {
    GameObject* source = g->world.createObject("OwnSource");
    auto* own = source->addComponent<engine::ParticleSystem>();
    auto* other = source->addComponent<AppleCollisionDetection>();
    // The camera has to be supplied, since the game switches it on at its first frame; only the
    // particle system is left for it to find on its own object.
    other->miniGameCamera = game->miniGameCamera;
    g->step();
    EXPECT_EQ(other->part.get(), own);
}

TEST_F(AppleTest, DragMovesTheBasketAlongXOnlyAtDepthTen) {
    apples().stop();
    using Type = engine::InputEvent::Type;
    // The centre of the 1280 by 720 screen, which corresponds to x = 0.
    pointer(Type::PointerDown, 640.0f, 360.0f);
    pointer(Type::PointerMove, 960.0f, 100.0f);
    // Orthographic, half height 5 over 720 points: a quarter of the width to the right is
    // half of the half width, 5 * 16 / 9 / 2.
    const float x = 5.0f * (1280.0f / 720.0f) * 0.5f;
    EXPECT_NEAR(game->gameObject().position().x, x, 1e-4f);
    EXPECT_FLOAT_EQ(game->gameObject().position().y, 2.0f);
    EXPECT_FLOAT_EQ(game->gameObject().position().z, 10.0f);
    // Now a quarter of the width left of the centre. The result is the mirrored -x, so the
    // position follows the pointer itself and does not add up movements; y and z again ignore the
    // large vertical change.
    pointer(Type::PointerMove, 320.0f, 700.0f);
    EXPECT_NEAR(game->gameObject().position().x, -x, 1e-4f);
    EXPECT_FLOAT_EQ(game->gameObject().position().y, 2.0f);
    EXPECT_FLOAT_EQ(game->gameObject().position().z, 10.0f);
    // Two moves within one press: the beginning is logged once, the dragging for each move.
    EXPECT_EQ(g->loggedCount("OnBeginDrag"), 1);
    EXPECT_EQ(g->loggedCount("OnDrag"), 2);
    pointer(Type::PointerUp, 320.0f, 700.0f);
}

}  // namespace
}  // namespace game
