// The fire button and the weapon rig: the held flag reaching every turret each frame, and
// the aim pad's fixed steps in its plane.
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "game/tests/weapons/TurretRig.h"
#include "game/weapons/WeaponSetupScript.h"
#include "game/weapons/fire_control_script.h"

namespace game {
namespace {

using engine::GameObject;
using test::TurretRig;

// Depth at which a moved rig ends up. The cases below start at z = 7, so the change of depth shows
// as well as the step in x and y.
constexpr float kPlaneZ = -3.292135f;

// Both pointers belong to the rig's world, so a FireButton must not outlive the TurretRig it was
// made in.
struct FireButton {
    engine::EventTrigger* trigger;
    fire_control_script* control;
};

// `rig` may be null. Each button object gets the same name, which matters where a test counts log
// lines by that name.
FireButton makeButton(TurretRig& t, GameObject* rig) {
    GameObject* o = t.world.createObject("FireButton");
    FireButton b{o->addComponent<engine::EventTrigger>(), o->addComponent<fire_control_script>()};
    b.control->gun_object = rig;
    return b;
}

// Fires the trigger directly, with no pointer or screen position involved. The control reacts only
// once its entries are on the trigger, so step the world once before the first press.
void press(FireButton& b, engine::EventTrigger::Type type) {
    engine::PointerEvent event;
    b.trigger->fire(type, event);
}

// Runs with both creation orders, because the button must reach the turrets whichever was made
// first. No collider stands in this world, so the aim lines strike nothing and a turret can fire
// only through the button.
TEST(FireButton, HeldItFiresEveryTurretEachFrameAndReleasedItStops) {
    for (bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button made before the turrets" : "button made after the turrets");
        TurretRig t;
        GameObject* rig = t.world.createObject("WeaponRig");
        FireButton button{};
        if (buttonFirst) button = makeButton(t, rig);
        MiniGunScript* second = t.addTurret("Turret2", {5.0f, 0.0f, 0.0f});
        auto* weapons = rig->addComponent<WeaponSetupScript>();
        weapons->miniGuns = {t.gun, second};
        if (!buttonFirst) button = makeButton(t, rig);
        t.step();  // the button adds its pointer entries
        EXPECT_FALSE(t.gun->firing);

        press(button, engine::EventTrigger::Type::PointerDown);
        EXPECT_TRUE(button.control->down);
        // A turret clears its fire request at the end of each firing frame. Five firing frames in
        // a row therefore show that the button renews it; a request made once would last a single
        // frame.
        for (int i = 0; i < 5; ++i) {
            t.step();
            EXPECT_TRUE(t.gun->firing);
            EXPECT_TRUE(second->firing);
            EXPECT_TRUE(t.effectsOn(*second));
        }
        press(button, engine::EventTrigger::Type::PointerUp);
        EXPECT_FALSE(button.control->down);
        t.step();
        EXPECT_FALSE(t.gun->firing);
        EXPECT_FALSE(second->firing);
    }
}

// The enemy on the line and the held button both ask for fire in the same frame, and this must not
// double the damage.
TEST(FireButton, HeldOverAnEnemyTheTurretStillHitsOnceAFrame) {
    TurretRig t;
    fireHandler* enemy = t.enemy();
    GameObject* rig = t.world.createObject("WeaponRig");
    rig->addComponent<WeaponSetupScript>()->miniGuns = {t.gun};
    FireButton button = makeButton(t, rig);
    t.step();
    press(button, engine::EventTrigger::Type::PointerDown);
    t.step(4);
    EXPECT_TRUE(t.gun->firing);
    // The turret fires at the enemy by itself, so the frame before the press counts too: 1 + 4
    // frames at 0.005 each leave 0.975.
    EXPECT_FLOAT_EQ(enemy->Greenbar->localScale().x, 1.0f - 5 * 0.005f);
}

TEST(FireButton, ARigWithoutTurretsAndAButtonWithoutARigChangeNothing) {
    TurretRig t;
    GameObject* rig = t.world.createObject("WeaponRig");
    rig->addComponent<WeaponSetupScript>();
    FireButton button = makeButton(t, rig);
    // Has no rig at all, so this is the button that the log line below is about.
    FireButton loose = makeButton(t, nullptr);
    t.step();
    press(button, engine::EventTrigger::Type::PointerDown);
    press(loose, engine::EventTrigger::Type::PointerDown);
    t.step(3);
    // The turret exists but is not in the rig's `miniGuns`, so the press must not reach it.
    EXPECT_FALSE(t.gun->firing);
    // Held for three frames, yet the message may appear only once.
    EXPECT_EQ(std::count(t.logLines.begin(), t.logLines.end(),
                         "fire_control_script: gun_object of 'FireButton' has no WeaponSetupScript"),
              1);
}

TEST(AimPad, EachHeldButtonMovesTheRigAFixedStepAFrameInItsPlane) {
    struct Case {
        const char* what;
        bool up, down, left, right;
        glm::vec2 perFrame;  // x and y
    };
    // With opposite buttons held, up wins over down and left wins over right; they do not cancel
    // out. The steps differ by direction: 0.1 up, but 0.15 down. Left raises x.
    const Case cases[] = {
        {"up", true, false, false, false, {0.0f, 0.1f}},
        {"down", false, true, false, false, {0.0f, -0.15f}},
        {"left", false, false, true, false, {0.15f, 0.0f}},
        {"right", false, false, false, true, {-0.15f, 0.0f}},
        {"up and down", true, true, false, false, {0.0f, 0.1f}},
        {"left and right", false, false, true, true, {0.15f, 0.0f}},
        {"up and left", true, false, true, false, {0.15f, 0.1f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TurretRig t;
        GameObject* rig = t.world.createObject("WeaponRig");
        rig->setLocalPosition({1.0f, 2.0f, 7.0f});
        auto* pad = rig->addComponent<WeaponSetupScript>();
        // The first frame clears the flags, so a key pressed before it would be lost.
        t.step();
        if (k.up) pad->UpKeyDown();
        if (k.down) pad->DownKeyDown();
        if (k.left) pad->LeftKeyDown();
        if (k.right) pad->RightKeyDown();
        t.step(3);
        // For "up and left", three frames take x from 1 to 1.45 and y from 2 to 2.3. The tolerance
        // allows for rounding in the repeated additions.
        EXPECT_NEAR(rig->position().x, 1.0f + 3 * k.perFrame.x, 1e-5f);
        EXPECT_NEAR(rig->position().y, 2.0f + 3 * k.perFrame.y, 1e-5f);
        EXPECT_FLOAT_EQ(rig->position().z, kPlaneZ);

        pad->UpKeyUp();
        pad->DownKeyUp();
        pad->LeftKeyUp();
        pad->RightKeyUp();
        // Compared exactly afterwards: once the keys are up, not even the depth may be written
        // differently.
        const glm::vec3 resting = rig->position();
        t.step(3);
        EXPECT_EQ(rig->position(), resting);
    }
}

// If the early flag survived the first frame, the rig would climb and leave z = 7, so one
// comparison covers both the clearing and the untouched depth.
TEST(AimPad, WithNothingHeldTheRigKeepsItsDepth) {
    TurretRig t;
    GameObject* rig = t.world.createObject("WeaponRig");
    rig->setLocalPosition({1.0f, 2.0f, 7.0f});
    auto* pad = rig->addComponent<WeaponSetupScript>();
    pad->up = true;  // the first frame clears every flag
    t.step(3);
    EXPECT_EQ(rig->position(), glm::vec3(1.0f, 2.0f, 7.0f));
}

}  // namespace
}  // namespace game
