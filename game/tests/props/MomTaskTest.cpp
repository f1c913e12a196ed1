// The two steps of the mother's errand: what a player contact switches, when, and the box
// collider that goes off 0.7 s after the contact so that later contacts are not reported.
#include <gtest/gtest.h>

#include "engine/media/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "game/levelscripts/MomTask.h"
#include "game/levelscripts/MomTask1.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using engine::GameObject;
using test::MiniGameWorld;

const glm::vec3 kOutside{50.0f, 0.0f, 0.0f};
const glm::vec3 kInside{0.0f};

// A trigger volume at the origin, a player and a cat that can walk into it.
struct Errand {
    explicit Errand(MiniGameWorld& s) : scene(s) {
        volume = scene.make("Volume");
        volume->addComponent<engine::BoxCollider>()->isTrigger = true;
        player = walker("Walker", "Player");
        cat = walker("Cat", "Untagged");
    }
    GameObject* walker(const std::string& name, const std::string& tag) {
        GameObject* o = scene.make(name);
        o->tag = tag;
        o->setLocalPosition(kOutside);
        o->addComponent<engine::BoxCollider>();
        return o;
    }
    GameObject* prop(const std::string& name, bool active) { return scene.make(name, nullptr, active); }
    // Moves into or out of the volume; the contact is reported in the next step.
    void move(GameObject* o, const glm::vec3& to) {
        o->setPosition(to);
        scene.step();
    }
    bool colliderOn() const { return volume->getComponent<engine::BoxCollider>()->enabled(); }

    MiniGameWorld& scene;
    GameObject* volume;
    GameObject* player;
    GameObject* cat;
};

TEST(MomTaskTest, PlayerContactShowsTheDialogAndTakesTheItemUnderAShortFade) {
    MiniGameWorld scene;
    Errand e(scene);
    auto* task = e.volume->addComponent<MomTask>();
    task->Footpair = e.prop("Footpair", true);
    task->Dialoguebox = e.prop("Dialoguebox", false);
    task->fadein = e.prop("FadeIn", false);
    task->ItemTopick = e.prop("Item", true);
    scene.wake();
    scene.step();

    e.move(e.cat, kInside);
    EXPECT_FALSE(task->Dialoguebox->activeSelf());

    e.move(e.player, kInside);
    EXPECT_TRUE(task->Dialoguebox->activeSelf());
    EXPECT_FALSE(task->Footpair->activeSelf());
    task->Dialoguebox->setActive(false);  // to see it shown again with the fade

    scene.step(41);
    EXPECT_TRUE(e.colliderOn());
    scene.step();
    EXPECT_FALSE(e.colliderOn());
    scene.step(89);
    EXPECT_TRUE(task->ItemTopick->activeSelf());
    scene.step();
    EXPECT_FALSE(task->ItemTopick->activeSelf());
    EXPECT_TRUE(task->Dialoguebox->activeSelf());
    EXPECT_TRUE(task->fadein->activeSelf());
    scene.step(59);
    EXPECT_TRUE(task->fadein->activeSelf());
    scene.step();
    EXPECT_FALSE(task->fadein->activeSelf());

    // With its collider off, the volume no longer hears the player.
    task->Footpair->setActive(true);
    e.move(e.player, kOutside);
    e.move(e.player, kInside);
    EXPECT_TRUE(task->Footpair->activeSelf());
    EXPECT_EQ(task->runningSequences(), 0);
}

TEST(MomTaskTest, ASecondContactBeforeTheColliderGoesOffRunsTheStepsAgain) {
    MiniGameWorld scene;
    Errand e(scene);
    auto* task = e.volume->addComponent<MomTask>();
    task->Footpair = e.prop("Footpair", true);
    task->Dialoguebox = e.prop("Dialoguebox", false);
    task->fadein = e.prop("FadeIn", false);
    task->ItemTopick = e.prop("Item", true);
    scene.wake();
    scene.step();
    e.move(e.player, kInside);
    e.move(e.player, kOutside);
    e.move(e.player, kInside);
    EXPECT_EQ(task->runningSequences(), 2);
}

TEST(MomTask1Test, PlayerContactSwapsTheItemsAndPlaysItsSound) {
    MiniGameWorld scene;
    Errand e(scene);
    auto* task = e.volume->addComponent<MomTask1>();
    engine::AudioSource* sound = scene.sound(*e.volume, "swap");
    sound->setEnabled(false);
    task->Footpair = e.prop("Footpair", false);
    task->Itemtohide = e.prop("Old", true);
    task->Itemtoshow = e.prop("New", false);
    scene.wake();
    scene.step();
    EXPECT_EQ(task->AudioSource.get(), sound);  // taken on its first frame

    e.move(e.cat, kInside);
    scene.advance(3.0);
    EXPECT_TRUE(task->Itemtohide->activeSelf());

    e.move(e.player, kInside);
    scene.step(41);
    EXPECT_TRUE(e.colliderOn());
    scene.step();
    EXPECT_FALSE(e.colliderOn());
    scene.step(17);
    EXPECT_TRUE(task->Itemtohide->activeSelf());
    scene.step();
    EXPECT_FALSE(task->Itemtohide->activeSelf());
    task->Itemtohide->setActive(true);  // hidden again with the swap
    scene.step(71);
    EXPECT_FALSE(task->Itemtoshow->activeSelf());
    EXPECT_FALSE(sound->isPlaying());
    scene.step();
    EXPECT_FALSE(task->Itemtohide->activeSelf());
    EXPECT_TRUE(task->Footpair->activeSelf());
    EXPECT_TRUE(task->Itemtoshow->activeSelf());
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(sound->isPlaying());
}

}  // namespace
}  // namespace game
