// Volumes that react to the player only: the action-button zone, the deadly water and the
// pass-by sound.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/levelscripts/ButtonHandlerAction.h"
#include "game/levelscripts/Passthroughsiound.h"
#include "game/levelscripts/WaterTrigger.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Far from the fixture's level content.
const glm::vec3 kVolume{-800.0f, 0.0f, 0.0f};
// 100 units from kVolume along x, so the walkers start clear of both volumes and no contact exists
// until a test moves one.
const glm::vec3 kAway{-900.0f, 0.0f, 0.0f};

// A trigger volume at kVolume. Every volume made here lands on the same spot, so a test in a world
// with two of them has to switch off the one it is not about.
GameObject* volume(engine::World& world, const std::string& name) {
    GameObject* o = world.createObject(name);
    o->setLocalPosition(kVolume);
    o->addComponent<engine::BoxCollider>()->isTrigger = true;
    return o;
}

// A body that can enter a volume. The walkers differ only in name and tag, so a difference in how
// a zone reacts to them comes from the tag.
GameObject* walker(engine::World& world, const std::string& name, const std::string& tag) {
    GameObject* o = world.createObject(name);
    o->tag = tag;
    o->setLocalPosition(kAway);
    o->addComponent<engine::BoxCollider>();
    return o;
}

// start() has to run first in each test: g is empty until then, and c() and walkInto() both go
// through it. The zones and walkers are added through the fixture's extend hook, which leaves the
// action zone's ActionButton for the test to set.
struct TriggerZonesTest : ::testing::Test {
    void start(int level) {
        g = std::make_unique<GameplayFixture>(
            GameplayFixture::Options{.level = level, .extend = [](engine::World& w) {
                                         volume(w, "ActionZone")->addComponent<ButtonHandlerAction>();
                                         volume(w, "Water")->addComponent<WaterTrigger>();
                                         walker(w, "Walker", "Player");
                                         walker(w, "Cat", "Untagged");
                                     }});
    }
    Gameplay_Script_Handler& c() { return g->controller(); }
    // Puts the walker inside in one jump, then runs one frame, because the contact is reported by
    // the step and not by the move.
    void walkInto(const std::string& who, const std::string& zone) {
        g->object(zone).setActive(true);
        g->object(who).setPosition(kVolume);
        g->step();
    }
    std::unique_ptr<GameplayFixture> g;
};

TEST_F(TriggerZonesTest, ActionZoneShowsTheButtonAndTakesTheJoystickAway) {
    start(6);
    // The water lies at the same place and would fail the level on the same player contact.
    g->object("Water").setActive(false);
    auto* zone = g->object("ActionZone").getComponent<ButtonHandlerAction>();
    zone->ActionButton = fieldsOf(c()).ActionButton;
    engine::Joystick& stick = *fieldsOf(c()).joystick;
    // The stick is held and dragged 30 units to the right beforehand, so that the zone's release
    // of it can be observed.
    stick.press(0, {0.0f, 0.0f}, {30.0f, 0.0f});
    ASSERT_TRUE(stick.held());

    walkInto("Cat", "ActionZone");
    EXPECT_FALSE(fieldsOf(c()).ActionButton->activeSelf());
    EXPECT_TRUE(stick.held());

    // The cat is still inside, so this contact shows that the zone reacts to the tag of whoever
    // enters and not to being occupied.
    walkInto("Walker", "ActionZone");
    EXPECT_TRUE(fieldsOf(c()).ActionButton->activeSelf());
    EXPECT_FALSE(stick.held());
    EXPECT_TRUE(stick.stopMovement);
    // The stick's parent object is hidden, not just the stick itself.
    EXPECT_FALSE(stick.gameObject().parent()->activeSelf());
}

// Driving off (or carried off) past the zone takes its button away; a second "Player" still
// inside keeps it, and a cat leaving changes nothing. What a zone switches on that is not a
// button (the next checkpoint) stays on.
TEST_F(TriggerZonesTest, ActionZonesButtonGoesOnceNoPlayerIsInside) {
    start(6);
    g->object("Water").setActive(false);
    auto* zone = g->object("ActionZone").getComponent<ButtonHandlerAction>();
    zone->ActionButton = fieldsOf(c()).ActionButton;
    // Only an object with a Button is taken away again when the players leave, so the test makes
    // sure that this one has it.
    if (!fieldsOf(c()).ActionButton->getComponent<engine::Button>())
        fieldsOf(c()).ActionButton->addComponent<engine::Button>();
    walkInto("Walker", "ActionZone");
    walkInto("Cat", "ActionZone");
    // The car starts at the world origin, 800 units from the zone, and becomes the second "Player"
    // inside once it is moved and a frame has run.
    GameObject* car = g->world.createObject("Car");
    car->tag = "Player";
    car->addComponent<engine::BoxCollider>();
    car->setPosition(kVolume);
    g->step();
    ASSERT_TRUE(fieldsOf(c()).ActionButton->activeSelf());

    // Every leaver goes to the same point, 20 units along z from kAway; the step then reports the
    // exit.
    const auto leave = [&](GameObject& who) {
        who.setPosition(kAway + glm::vec3(0, 0, 20));
        g->step();
    };
    // Players inside go from 2 to 2 as the cat leaves, to 1 as the walker leaves and to 0 with the
    // car; the button may go only at 0.
    leave(g->object("Cat"));
    leave(g->object("Walker"));
    EXPECT_TRUE(fieldsOf(c()).ActionButton->activeSelf());
    leave(*car);
    EXPECT_FALSE(fieldsOf(c()).ActionButton->activeSelf());

    // It has no Button component, which is what makes the zone leave it on after the last player
    // has gone.
    GameObject* next = g->world.createObject("NextCheckpoint");
    next->setActive(false);
    zone->ActionButton = next;
    walkInto("Walker", "ActionZone");
    ASSERT_TRUE(next->activeSelf());
    leave(g->object("Walker"));
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(TriggerZonesTest, WaterFailsTheLevelOnAPlayerContact) {
    start(2);
    // The action zone shares the water's position, so it is switched off to leave the water as the
    // only volume that can react.
    g->object("ActionZone").setActive(false);
    walkInto("Cat", "Water");
    EXPECT_FALSE(fieldsOf(c()).level_fail->activeSelf());
    walkInto("Walker", "Water");
    EXPECT_TRUE(fieldsOf(c()).level_fail->activeSelf());
}

// Unlike the action zone, this volume does not wait for the last player: one player's exit stops
// the sound even with another still inside.
TEST(PassthroughsioundTest, PlaysWhileAPlayerPassesAndAnyPlayerLeavingStopsIt) {
    test::MiniGameWorld scene;
    GameObject* zone = volume(scene.world, "Passage");
    zone->addComponent<Passthroughsiound>();
    engine::AudioSource* sound = scene.sound(*zone, "footsteps");
    GameObject* first = walker(scene.world, "First", "Player");
    GameObject* second = walker(scene.world, "Second", "Player");
    GameObject* cat = walker(scene.world, "Cat", "Untagged");
    // Waking comes after the zone, its source and the walkers are all in place, and before the
    // first contact.
    scene.wake();
    auto move = [&](GameObject* o, const glm::vec3& to) {
        o->setPosition(to);
        scene.step();
    };

    move(cat, kVolume);
    EXPECT_FALSE(sound->isPlaying());
    move(first, kVolume);
    EXPECT_TRUE(sound->isPlaying());
    move(second, kVolume);
    // The cat's exit must not stop the sound, although both players are inside and a later
    // player's exit does.
    move(cat, kAway);
    EXPECT_TRUE(sound->isPlaying());
    move(first, kAway);
    EXPECT_FALSE(sound->isPlaying());  // the second player is still inside
}

}  // namespace
}  // namespace game
