// The walking player, vehicles, the follow camera, path movers and spin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/Heading.h"
#include "engine/actors/PathMover.h"
#include "engine/actors/Spin.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tests/LogCapture.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

::testing::AssertionResult near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// A world and the few things the cases build in it.
struct Stage {
    World world;

    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60.0f)); i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void key(const std::string& name, bool down = true) {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.name = name;
        world.input().push(e);
    }
    GameObject* box(const glm::vec3& at, const glm::vec3& size, bool trigger = false, GameObject* parent = nullptr) {
        GameObject* o = world.createObject("box", parent);
        o->setPosition(at);
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // A capsule 2 m tall standing on y = 0 at the origin.
    ThirdPersonController* walker() {
        GameObject* o = world.createObject("player");
        o->setLocalPosition({0, 1, 0});
        o->addComponent<CapsuleCollider>();
        return o->addComponent<ThirdPersonController>();
    }
    Joystick* heldStick(glm::vec2 value) {
        auto* j = world.createObject("stick")->addComponent<Joystick>();
        j->press(0, {0, 0}, value * j->radius);
        return j;
    }
    GameObject* camera(const glm::vec3& looks) {
        GameObject* cam = world.createObject("camera");
        cam->lookAt(looks);
        return cam;
    }
    // A 2 x 1 x 4 box car resting on y = 0 at the origin, facing +z.
    VehicleController* car() {
        GameObject* o = world.createObject("car");
        o->setLocalPosition({0, 0.5f, 0});
        o->addComponent<BoxCollider>()->size = {2, 1, 4};
        return o->addComponent<VehicleController>();
    }
    GameObject* path(const std::vector<glm::vec3>& points) {
        GameObject* p = world.createObject("path");
        for (const glm::vec3& at : points) world.createObject("point", p)->setPosition(at);
        return p;
    }
};

// ---- Walking ---------------------------------------------------------------------------

TEST(ThirdPersonController, WalksRelativeToItsCameraOnTheGround) {
    struct Case {
        const char* name;
        glm::vec3 cameraLooks;
        glm::vec2 stick;  // zero: the keys instead
        std::vector<std::string> keys;
        glm::vec3 expected;  // unit direction
    };
    const std::vector<Case> cases = {
        {"stick up, camera along +z", {0, 0, 1}, {0, 1}, {}, {0, 0, 1}},
        {"stick up, camera along +x", {1, 0, 0}, {0, 1}, {}, {1, 0, 0}},
        {"stick right, camera along +x", {1, 0, 0}, {1, 0}, {}, {0, 0, -1}},
        {"half stick, half speed", {0, 0, 1}, {0, 0.5f}, {}, {0, 0, 0.5f}},
        {"W, camera pitched down", {0, -1, 2}, {}, {"W"}, {0, 0, 1}},
        {"D, camera turned round", {0, 0, -1}, {}, {"D"}, {-1, 0, 0}},
        {"W and Right walk no faster", {0, 0, 1}, {}, {"W", "Right"}, glm::normalize(glm::vec3(1, 0, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        ThirdPersonController* p = s.walker();
        p->cameraObject = s.camera(c.cameraLooks);
        if (c.stick != glm::vec2(0.0f)) p->joystick = s.heldStick(c.stick);
        for (const std::string& k : c.keys) s.key(k);
        s.run(1.0f);
        EXPECT_TRUE(near(p->gameObject().position(), glm::vec3(0, 1, 0) + c.expected * p->speed));
        EXPECT_TRUE(near(p->gameObject().forward(), glm::normalize(c.expected)));
    }
}

// With the camera following behind, two keys held walk a straight diagonal: the heading is
// the one taken when the keys went down, though the camera swings round behind the walker.
// A stick turned well away takes the camera's heading afresh.
TEST(ThirdPersonController, TwoKeysWalkAStraightDiagonalBehindAFollowCamera) {
    Stage s;
    ThirdPersonController* p = s.walker();
    auto* cam = s.world.createObject("camera")->addComponent<FollowCamera>();
    cam->target = &p->gameObject();
    cam->smoothing = 0.35f;
    p->cameraObject = &cam->gameObject();
    s.run(1.0f);  // the camera settles behind, looking along +z
    s.key("W");
    s.key("D");
    s.run(4.0f);
    const glm::vec3 walked = p->gameObject().position() - glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(walked), 4.0f * p->speed, 0.05f);
    EXPECT_TRUE(near(glm::normalize(walked), glm::normalize(glm::vec3(1, 0, 1)), 1e-3f));
    EXPECT_TRUE(near(p->walkAhead(), {0, 0, 1}));

    s.key("W", false);  // D alone: 45 degrees away, so right of where the camera looks now
    const glm::vec3 side = flatDirection(cam->gameObject().right());
    EXPECT_GT(glm::length(side - glm::vec3(1, 0, 0)), 0.1f);  // the camera has swung round
    s.world.frame(1.0f / 60.0f);
    EXPECT_TRUE(near(p->walkSide(), side));
}

TEST(ThirdPersonController, SolidCollidersBlockItAndTriggersDoNot) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger wall" : "solid wall");
        Stage s;
        s.box({0, -0.45f, 0}, {100, 1, 100});   // a floor it stands 5 cm deep in
        s.box({0, 1, 3}, {10, 4, 1}, trigger);  // its face at z = 2.5
        ThirdPersonController* p = s.walker();
        s.key("W");
        s.run(2.0f);
        const glm::vec3 at = p->gameObject().position();
        EXPECT_FLOAT_EQ(at.y, 1.0f);  // the floor does not lift it
        // A solid wall holds it its radius short of the face.
        EXPECT_NEAR(at.z, trigger ? 2.0f * p->speed : 2.0f, 1e-3f);
    }
}

TEST(ThirdPersonController, StoppedOrHiddenJoystickAndClosedInputGiveNoMovement) {
    struct Case {
        const char* name;
        bool stopMovement, stickHidden, acceptInput;
    };
    const Case cases[] = {
        {"stop-movement flag", true, false, true},
        {"joystick hidden", false, true, true},
        {"input not accepted", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        ThirdPersonController* p = s.walker();
        Joystick* j = s.heldStick({0, 1});
        p->joystick = j;
        j->stopMovement = c.stopMovement;
        j->gameObject().setActive(!c.stickHidden);
        p->acceptInput = c.acceptInput;
        s.key("W");  // the keys stand in for the stick, so they are held back too
        s.run(0.5f);
        EXPECT_TRUE(near(p->gameObject().position(), {0, 1, 0}));
    }
}

TEST(ThirdPersonController, CrouchingHalvesTheSpeed) {
    Stage s;
    ThirdPersonController* p = s.walker();
    ASSERT_TRUE(callMethod(*p, "toggleCrouch"));
    s.key("W");
    s.run(1.0f);
    EXPECT_NEAR(p->gameObject().position().z, p->speed * 0.5f, 1e-3f);
}

// ---- Driving ---------------------------------------------------------------------------

TEST(VehicleController, PedalsAndKeysChangeTheSpeed) {
    struct Case {
        const char* name;
        float startKmh;
        std::vector<std::string> controls;  // held at 1
        std::vector<std::string> keys;
        float seconds;
        float expectedKmh;
    };
    // The pedals alone (no engine braking, rolling or drag): acceleration 6 m/s² = 21.6 km/h
    // a second, brakes 12 m/s² = 43.2.
    const std::vector<Case> cases = {
        {"throttle", 0, {"throttle"}, {}, 1, 21.6f},
        {"W", 0, {}, {"W"}, 1, 21.6f},
        {"throttle until the top speed", 0, {"throttle"}, {}, 30, 120},
        {"brake", 60, {"brake"}, {}, 1, 16.8f},
        {"Space", 60, {}, {"Space"}, 1, 16.8f},
        {"brake beats throttle", 60, {"brake", "throttle"}, {}, 1, 16.8f},
        {"brake at a stand drives backwards", 0, {"brake"}, {}, 0.5f, -10.8f},
        {"S backwards until the reverse limit", 0, {}, {"S"}, 3, -20},
        {"handbrake control", 60, {"handbrake"}, {}, 1, 16.8f},
        {"handbrake beats throttle", 60, {"handbrake", "throttle"}, {}, 1, 16.8f},
        {"no pedal, nothing slows it", 60, {}, {}, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        VehicleController* v = s.car();
        v->acceptDrivingInput = true;
        v->engineBrakeDecel = v->rollingDecel = v->dragPerSpeed2 = 0.0f;
        v->currentSpeedKmh = c.startKmh;
        for (const std::string& name : c.controls) s.world.input().setControl(name, 1.0f);
        for (const std::string& k : c.keys) s.key(k);
        s.run(c.seconds);
        EXPECT_NEAR(v->currentSpeedKmh, c.expectedKmh, 0.05f);
    }
}

TEST(VehicleController, TakesNoInputUnlessItAcceptsDriving) {
    Stage s;
    VehicleController* v = s.car();
    s.world.input().setControl("throttle", 1.0f);
    s.world.input().setControl("steer", 1.0f);
    s.key("W");
    s.run(1.0f);
    EXPECT_EQ(v->currentSpeedKmh, 0.0f);
    EXPECT_TRUE(near(v->gameObject().position(), {0, 0.5f, 0}));
    EXPECT_TRUE(near(v->gameObject().forward(), {0, 0, 1}));
}

TEST(VehicleController, MovesAlongItsForwardAndSteersOnlyWhileRolling) {
    Stage s;
    VehicleController* v = s.car();
    v->acceptDrivingInput = true;
    s.world.input().setControl("steer", 1.0f);
    s.run(0.5f);
    EXPECT_TRUE(near(v->gameObject().forward(), {0, 0, 1}));  // standing: the wheel alone turns nothing

    v->engineBrakeDecel = v->rollingDecel = v->dragPerSpeed2 = 0.0f;  // it keeps its speed
    v->currentSpeedKmh = 36;                                          // 10 m/s, above the speed of full steering
    s.run(1.0f);
    // 90 degrees a second to the right, eased by 1 / (1 + 0.5 (10 / 25)²) at 10 m/s.
    const float turned = glm::radians(90.0f / 1.08f);
    EXPECT_TRUE(near(v->gameObject().forward(), {std::sin(turned), 0, std::cos(turned)}));
    EXPECT_GT(v->gameObject().position().x, 5.0f);
    EXPECT_FLOAT_EQ(v->gameObject().position().y, 0.5f);
}

TEST(VehicleController, WritingTheSpeedTakesEffectAtOnce) {
    Stage s;
    VehicleController* v = s.car();
    v->currentSpeedKmh = 72;  // 20 m/s; no driver: engine braking 5, rolling 0.5, drag 0.6 m/s²
    s.world.frame(1.0f / 60.0f);
    const float after = 72.0f - 6.1f * 3.6f / 60.0f;
    EXPECT_NEAR(v->currentSpeedKmh, after, 1e-3f);
    EXPECT_NEAR(v->gameObject().position().z, after / 3.6f / 60.0f, 1e-4f);
}

// Let go of the throttle, a car slows to a stand on its own within about 4 s; on the
// throttle the drag still leaves it its top speed and the ramming pace of 100 km/h.
TEST(VehicleController, ALetGoCarStopsWithinFourSecondsAndAFullThrottleStillReachesItsTopSpeed) {
    struct Case {
        const char* name;
        float startKmh;
        bool driven;  // a driver at the wheel, off the pedals; else nobody drives it
    };
    for (const Case& c : {Case{"let go at 70", 70, true}, Case{"let go at 120", 120, true},
                          Case{"nobody at the wheel at 70", 70, false}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        VehicleController* v = s.car();
        v->acceptDrivingInput = c.driven;
        v->currentSpeedKmh = c.startKmh;
        float stoppedAt = -1.0f;
        for (int frame = 1; frame <= 600 && stoppedAt < 0.0f; ++frame) {
            s.world.frame(1.0f / 60.0f);
            if (v->currentSpeedKmh == 0.0f) stoppedAt = static_cast<float>(frame) / 60.0f;
        }
        const float within = c.startKmh > 100 ? 6.5f : 4.0f;
        EXPECT_GT(stoppedAt, 2.0f);  // slowing, not stopping dead
        EXPECT_LE(stoppedAt, within);
    }
    Stage s;
    VehicleController* v = s.car();
    v->acceptDrivingInput = true;
    s.world.input().setControl("throttle", 1.0f);
    float at100 = -1.0f;
    for (int frame = 1; frame <= 1800; ++frame) {
        s.world.frame(1.0f / 60.0f);
        if (at100 < 0.0f && v->currentSpeedKmh >= 100.0f) at100 = static_cast<float>(frame) / 60.0f;
    }
    EXPECT_GT(at100, 0.0f);
    EXPECT_LT(at100, 8.0f);
    EXPECT_FLOAT_EQ(v->currentSpeedKmh, v->maxSpeedKmh);
}

TEST(VehicleController, SteeringEasesWithSpeed) {
    // Degrees turned in a quarter second at full lock, at a steady speed.
    const auto turnedAt = [](float kmh) {
        Stage s;
        VehicleController* v = s.car();
        v->acceptDrivingInput = true;
        v->engineBrakeDecel = v->rollingDecel = v->dragPerSpeed2 = 0.0f;
        v->currentSpeedKmh = kmh;
        s.world.input().setControl("steer", 1.0f);
        s.run(0.25f);
        const glm::vec3 f = v->gameObject().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    const float slow = turnedAt(30), fast = turnedAt(100);
    EXPECT_NEAR(slow, 22.5f / (1.0f + 0.5f * std::pow(30.0f / 3.6f / 25.0f, 2.0f)), 0.2f);
    EXPECT_LT(fast, slow * 0.8f);
    EXPECT_GT(fast, slow * 0.5f);  // still enough to take a corner
}

TEST(VehicleController, RunningIntoASolidStopsItButItsOwnAndTheGroundDoNot) {
    Stage s;
    s.box({0, -0.5f, 0}, {100, 1, 100});   // the road, its top at the wheels
    s.box({0, -0.5f, 60}, {100, 1, 100});  // the next stretch of road
    VehicleController* v = s.car();
    s.box({0, 1.1f, 0}, {1, 0.4f, 1}, false, &v->gameObject());  // its own roof light, sunk in the body
    s.box({0, 0.5f, 3}, {10, 2, 1}, true);                       // a trigger ahead
    s.box({0, 0.5f, 40}, {10, 2, 1});                            // a wall, its face at z = 39.5
    v->currentSpeedKmh = 90;
    s.run(0.5f);
    EXPECT_GT(v->currentSpeedKmh, 75.0f);  // through the trigger and onto the next road
    s.run(2.0f);
    EXPECT_EQ(v->currentSpeedKmh, 0.0f);
    const float front = v->gameObject().position().z + 2.0f;
    EXPECT_LE(front, 39.5f);
    EXPECT_GT(front, 39.5f - 25.0f / 60.0f);  // stopped within the last step's travel
}

// The car keeps the list of its own colliders from step to step; a collider that joins the car,
// leaves the world or turns into a trigger while it drives changes where it stops at a wall.
TEST(VehicleController, ItsOwnCollidersFollowEveryChangeWhileItDrives) {
    using Change = std::function<void(GameObject & car, GameObject & bumper)>;
    struct Case {
        const char* name;
        bool bumperOn;  // the bumper, 0.5 m ahead of the body, is the car's from the start
        Change change;
        float stopsAt;  // the car's z
    };
    const float body = 39.5f - 2.0f, bumper = 39.5f - 4.5f;
    auto bumperCollider = [](GameObject& b) { return b.getComponent<BoxCollider>(); };
    const std::vector<Case> cases = {
        {"no bumper", false, [](GameObject&, GameObject&) {}, body},
        {"a bumper", true, [](GameObject&, GameObject&) {}, bumper},
        {"a bumper taken on", false,
         [](GameObject& car, GameObject& b) {
             b.setParent(&car, false);
             b.setLocalPosition({0, 0, 3.5f});
         },
         bumper},
        {"its bumper switched off", true, [&](GameObject&, GameObject& b) { bumperCollider(b)->setEnabled(false); },
         body},
        {"its bumper made a trigger", true, [&](GameObject&, GameObject& b) { bumperCollider(b)->isTrigger = true; },
         body},
    };
    for (const Case& c : cases) {
        Stage s;
        s.box({0, -0.5f, 0}, {100, 1, 100});
        s.box({0, -0.5f, 60}, {100, 1, 100});
        s.box({0, 0.5f, 40}, {10, 2, 1});  // a wall, its face at z = 39.5
        VehicleController* v = s.car();
        GameObject& car = v->gameObject();
        GameObject* aside = s.world.createObject("trailer");
        aside->setLocalPosition({30, 0.5f, 0});
        GameObject* b = s.box({0, 0.5f, 3.5f}, {2, 1, 2}, false, c.bumperOn ? &car : aside);
        if (!c.bumperOn) b->setLocalPosition({0, 0, 0});
        v->currentSpeedKmh = 90;
        s.run(0.5f);
        c.change(car, *b);
        s.run(2.0f);
        EXPECT_EQ(v->currentSpeedKmh, 0.0f) << c.name;
        EXPECT_NEAR(car.position().z, c.stopsAt - 0.2f, 0.25f) << c.name;  // within the last step's travel
    }
}

TEST(VehicleController, CanDriveAwayFromWhatItAlreadyTouches) {
    Stage s;
    VehicleController* v = s.car();
    s.box({1.4f, 0.5f, 5}, {1, 1, 20});  // a long trailer that rolled into its side
    v->currentSpeedKmh = 36;
    s.run(0.5f);
    EXPECT_GT(v->gameObject().position().z, 4.0f);
}

// A wall along z at x = 3 and a car driving into it: at a glancing angle it scrapes along the
// wall, keeping the share of its speed along it; nearly head on it stops.
TEST(VehicleController, ScrapingAWallSlidesAlongItAndHeadOnStops) {
    struct Case {
        float degrees;  // from +z toward the wall
        bool slides;
    };
    for (const Case& c : {Case{30, true}, Case{60, true}, Case{85, false}}) {
        SCOPED_TRACE(c.degrees);
        Stage s;
        s.box({3.5f, 0.5f, 0}, {1, 2, 200});
        VehicleController* v = s.car();
        const float r = glm::radians(c.degrees);
        v->gameObject().lookAt(v->gameObject().position() + glm::vec3(std::sin(r), 0, std::cos(r)));
        v->engineBrakeDecel = v->rollingDecel = v->dragPerSpeed2 = 0.0f;
        v->currentSpeedKmh = 36;
        s.run(1.0f);
        EXPECT_LT(v->gameObject().position().x, 3.0f);  // never into the wall
        if (c.slides) {
            EXPECT_NEAR(v->currentSpeedKmh, 36 * std::cos(r), 0.5f);
            EXPECT_GT(v->gameObject().position().z, 10 * std::cos(r) - 1.0f);
        } else {
            EXPECT_EQ(v->currentSpeedKmh, 0.0f);
        }
    }
}

TEST(VehicleController, AiDrivesThroughItsWaypointsInOrderAndLoops) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0.5f, 30}, {30, 0.5f, 30}, {30, 0.5f, 0}, {0, 0.5f, 0}}},
        {"first waypoint inside the turning circle", {{4, 0.5f, 0}, {4, 0.5f, 30}, {-10, 0.5f, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        VehicleController* v = s.car();
        v->aiPath = s.path(c.points);
        v->aiEnabled = true;
        v->aiSpeedKmh = 60;
        v->currentSpeedKmh = 60;       // too fast at first to turn onto a waypoint close beside it
        v->acceptDrivingInput = true;  // the AI drives; the keys do not
        s.key("S");
        std::vector<size_t> visits;
        float fastest = 0.0f;
        for (int i = 0; i < 60 * 40 && visits.size() < c.points.size() + 1; ++i) {
            s.world.frame(1.0f / 60.0f);
            fastest = std::max(fastest, v->currentSpeedKmh);
            if (v->aiNextWaypoint() != (visits.empty() ? 0 : visits.back())) visits.push_back(v->aiNextWaypoint());
        }
        std::vector<size_t> expected;  // every waypoint in turn, then round again
        for (size_t i = 1; i <= c.points.size() + 1; ++i) expected.push_back(i % c.points.size());
        EXPECT_EQ(visits, expected);
        EXPECT_LE(fastest, 60.0f + 1e-3f);
    }
}

TEST(VehicleController, AKinematicBodyHoldsItWhereItIsPutUntilFreedAgain) {
    enum class Mode { Ai, Keys, Rolling };
    struct Case {
        const char* name;
        Mode mode;
        bool bodyAbove;    // the body sits on the car's parent rather than on the car
        bool freeBetween;  // a free body between the car and the kinematic one: the nearest counts
    };
    const std::vector<Case> cases = {
        {"AI on its path", Mode::Ai, false, false},
        {"driven by the keys", Mode::Keys, false, false},
        {"rolling with no driver", Mode::Rolling, false, false},
        {"body on the parent", Mode::Ai, true, false},
        {"nearest body free", Mode::Ai, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        VehicleController* v = s.car();
        GameObject& car = v->gameObject();
        GameObject* holder = &car;
        if (c.bodyAbove) {
            holder = s.world.createObject("rig");
            car.setParent(holder);
        }
        auto* body = holder->addComponent<Rigidbody>();
        body->useGravity = false;
        if (c.freeBetween) car.addComponent<Rigidbody>()->useGravity = false;
        if (c.mode == Mode::Ai) {
            v->aiPath = s.path({{0, 0.5f, 200}, {0, 0.5f, -200}});
            v->aiEnabled = true;
        }
        if (c.mode == Mode::Keys) {
            v->acceptDrivingInput = true;
            s.key("W");
        }
        v->currentSpeedKmh = 36;
        s.run(0.5f);
        ASSERT_GT(car.position().z, 2.0f);

        body->isKinematic = true;
        s.world.frame(1.0f / 60.0f);
        const glm::vec3 placed(7, 0.5f, -3);  // where a cutscene moves it
        car.setPosition(placed);
        s.run(1.0f);
        if (c.freeBetween) {
            EXPECT_GT(v->currentSpeedKmh, 0.0f);
            EXPECT_FALSE(near(car.position(), placed));
            continue;
        }
        EXPECT_EQ(v->currentSpeedKmh, 0.0f);
        EXPECT_TRUE(near(car.position(), placed));

        body->isKinematic = false;
        v->currentSpeedKmh = 36;  // rolling needs a push to show it moves again
        s.run(0.5f);
        EXPECT_GT(v->currentSpeedKmh, 0.0f);
        EXPECT_FALSE(near(car.position(), placed));
    }
}

TEST(VehicleController, KeysDriveItOnlyWhileNoWalkerIsActive) {
    struct Case {
        const char* name;
        bool walker;          // an active walker stands beside the car
        const char* key;      // held, or none
        const char* control;  // held at 1, or none
        bool carMoves;
    };
    const std::vector<Case> cases = {
        {"W with a walker", true, "W", nullptr, false},
        {"S with a walker", true, "S", nullptr, false},
        {"W with nobody walking", false, "W", nullptr, true},
        {"throttle control with a walker", true, nullptr, "throttle", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        VehicleController* v = s.car();
        v->acceptDrivingInput = true;
        ThirdPersonController* p = s.walker();
        p->gameObject().setPosition({10, 1, 0});
        if (!c.walker) p->gameObject().setActive(false);
        if (c.key) s.key(c.key);
        if (c.control) s.world.input().setControl(c.control, 1.0f);
        s.run(1.0f);
        EXPECT_EQ(v->currentSpeedKmh != 0.0f, c.carMoves);
        EXPECT_EQ(near(v->gameObject().position(), {0, 0.5f, 0}), !c.carMoves);
        if (c.walker && c.key) {
            EXPECT_FALSE(near(p->gameObject().position(), {10, 1, 0}));  // the walker has them
        }
    }
}

// ---- Follow camera ---------------------------------------------------------------------

TEST(FollowCamera, SitsBehindAndAboveTheTargetAfterItMoved) {
    Stage s;
    auto* cam = s.world.createObject("cam")->addComponent<FollowCamera>();  // joins before the car
    VehicleController* v = s.car();
    v->gameObject().lookAt({1, 0.5f, 0});  // facing +x
    v->currentSpeedKmh = 36;
    cam->target = &v->gameObject();
    s.world.frame(1.0f / 60.0f);
    const glm::vec3 target = v->gameObject().position();
    EXPECT_GT(target.x, 0.1f);
    EXPECT_TRUE(near(cam->gameObject().position(), target + glm::vec3(-6, 3, 0), 1e-4f));
    EXPECT_TRUE(near(cam->gameObject().forward(), glm::normalize(glm::vec3(6, -3, 0)), 1e-4f));
}

TEST(FollowCamera, SmoothingClosesTheGapOverTime) {
    Stage s;
    auto* cam = s.world.createObject("cam")->addComponent<FollowCamera>();
    GameObject* target = s.world.createObject("target");
    target->setPosition({0, 0, 100});
    cam->target = target;
    cam->smoothing = 0.5f;
    const glm::vec3 wanted(0, 3, 94);
    s.world.frame(1.0f / 60.0f);
    const float first = glm::length(cam->gameObject().position() - wanted);
    EXPECT_GT(first, 1.0f);
    s.run(5.0f);
    EXPECT_TRUE(near(cam->gameObject().position(), wanted, 1e-2f));
}

// A wall behind the target pulls the camera in along its line, in front of the wall; what
// moves and triggers do not. Its distance and height stay as they are.
TEST(FollowCamera, AWallBehindTheTargetPullsItInAlongItsLine) {
    struct Case {
        const char* name;
        bool trigger, moving;
        bool pulledIn;
    };
    for (const Case& c : {Case{"wall", false, false, true}, Case{"trigger", true, false, false},
                          Case{"passing car", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto* cam = s.world.createObject("cam")->addComponent<FollowCamera>();
        GameObject* target = s.world.createObject("target");
        cam->target = target;  // facing +z: the camera 6 m behind, 3 m up
        GameObject* wall = s.box({0, 2, -3}, {20, 4, 1}, c.trigger);
        if (c.moving) wall->addComponent<VehicleController>();
        s.world.frame(1.0f / 60.0f);
        const glm::vec3 at = cam->gameObject().position();
        EXPECT_EQ(cam->distance, 6.0f);
        EXPECT_EQ(cam->height, 3.0f);
        if (!c.pulledIn) {
            EXPECT_TRUE(near(at, {0, 3, -6}));
            continue;
        }
        EXPECT_GT(at.z, -2.5f);  // in front of the wall's face at z = -2.5
        EXPECT_LT(at.z, 0.0f);
        // On the line from above the target to where it would be.
        const glm::vec3 pivot(0, 1.8f, 0);
        EXPECT_TRUE(near(glm::normalize(at - pivot), glm::normalize(glm::vec3(0, 3, -6) - pivot)));
        EXPECT_TRUE(near(cam->gameObject().forward(), glm::normalize(-at)));
    }
}

// ---- Path mover ------------------------------------------------------------------------

TEST(PathMover, FollowsItsRoutePausesResumesAndLoops) {
    const std::vector<glm::vec3> points = {{0, 0, 10}, {10, 0, 10}};
    for (bool children : {false, true}) {
        SCOPED_TRACE(children ? "path children" : "points");
        Stage s;
        auto* m = s.world.createObject("mover")->addComponent<PathMover>();
        if (children) m->path = s.path(points);
        else m->points = points;
        GameObject& o = m->gameObject();
        s.run(1.0f);
        EXPECT_TRUE(near(o.position(), {0, 0, 5}));
        EXPECT_TRUE(near(o.forward(), {0, 0, 1}));

        ASSERT_TRUE(callMethod(*m, "pause"));
        s.run(1.0f);
        EXPECT_TRUE(near(o.position(), {0, 0, 5}));
        ASSERT_TRUE(callMethod(*m, "resume"));
        s.run(2.0f);  // 10 m: 5 to the first point, 5 beyond it
        EXPECT_TRUE(near(o.position(), {5, 0, 10}));
        EXPECT_TRUE(near(o.forward(), {1, 0, 0}));
        s.run(2.0f);  // 5 to the last point, then 5 back towards the first
        EXPECT_TRUE(near(o.position(), {5, 0, 10}));
        EXPECT_TRUE(near(o.forward(), {-1, 0, 0}));
        EXPECT_FALSE(m->finished());
    }
}

// It moves the transform itself, as the owner of a kinematic body does.
TEST(PathMover, ABodyOnItsObjectDoesNotHoldIt) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "free");
        Stage s;
        auto* m = s.world.createObject("mover")->addComponent<PathMover>();
        m->points = {{0, 0, 10}};
        auto* body = m->gameObject().addComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->useGravity = false;
        s.run(1.0f);
        EXPECT_TRUE(near(m->gameObject().position(), {0, 0, 5}));
    }
}

TEST(PathMover, WithoutLoopItStopsAtTheLastWaypoint) {
    Stage s;
    auto* m = s.world.createObject("mover")->addComponent<PathMover>();
    m->points = {{0, 0, 10}, {10, 0, 10}};
    m->loop = false;
    s.run(3.0f);
    EXPECT_FALSE(m->finished());
    s.run(2.0f);
    EXPECT_TRUE(m->finished());
    EXPECT_TRUE(near(m->gameObject().position(), {10, 0, 10}));
    s.run(1.0f);
    EXPECT_TRUE(near(m->gameObject().position(), {10, 0, 10}));
}

TEST(PathMover, RoutesWithoutLengthOrWaypointsNeitherHangNorCrash) {
    // Each message is logged once per process, so repeated runs need names of their own.
    static int run = 0;
    const std::string suffix = std::to_string(++run);
    test::LogCapture capture;
    Stage s;
    auto* still = s.world.createObject("still")->addComponent<PathMover>();
    still->points = {{0, 0, 0}, {0, 0, 0}};  // loops on the spot
    auto* lost = s.world.createObject("lost" + suffix)->addComponent<PathMover>();
    GameObject* gone = s.path({{0, 0, 5}});
    lost->path = gone;
    s.world.destroyImmediate(gone);
    VehicleController* v = s.car();
    v->gameObject().name += suffix;
    v->aiPath = s.path({});
    v->aiEnabled = true;
    s.run(0.5f);
    EXPECT_TRUE(near(still->gameObject().position(), {0, 0, 0}));
    EXPECT_TRUE(near(lost->gameObject().position(), {0, 0, 0}));
    EXPECT_TRUE(near(v->gameObject().position(), {0, 0.5f, 0}));
    const std::vector<std::string>& lines = capture.logLines;
    ASSERT_EQ(lines.size(), 2u);                                   // once each, not every step
    EXPECT_NE(lines[0].find("/car" + suffix), std::string::npos);  // vehicles step first
    EXPECT_NE(lines[1].find("/lost" + suffix), std::string::npos);
}

// ---- Spin and game time ----------------------------------------------------------------

TEST(Spin, TurnsAboutItsLocalAxisWhileEnabled) {
    Stage s;
    GameObject* wheel = s.world.createObject("wheel");
    wheel->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // axle along x in the world
    auto* spin = wheel->addComponent<Spin>();
    spin->axis = {1, 0, 0};
    spin->degreesPerSecond = 90;
    s.run(1.0f);
    EXPECT_TRUE(near(wheel->forward(), {0, -1, 0}));  // its forward (+x) went down about the axle

    spin->setEnabled(false);
    s.run(1.0f);
    EXPECT_TRUE(near(wheel->forward(), {0, -1, 0}));
    spin->setEnabled(true);
    s.run(1.0f);
    EXPECT_TRUE(near(wheel->forward(), {-1, 0, 0}));
}

TEST(Actors, AllMotionIsInGameTimeSoATinyTimeScaleFreezesIt) {
    Stage s;
    s.world.setTimeScale(1e-7f);
    ThirdPersonController* p = s.walker();
    VehicleController* v = s.car();
    v->gameObject().setPosition({20, 0.5f, 0});
    v->acceptDrivingInput = true;
    v->currentSpeedKmh = 100;
    auto* m = s.world.createObject("mover")->addComponent<PathMover>();
    m->points = {{-20, 0, 0}};
    auto* spin = s.world.createObject("wheel")->addComponent<Spin>();
    s.world.input().setControl("throttle", 1.0f);
    s.world.input().setControl("steer", 1.0f);
    s.key("W");
    s.run(10.0f);
    EXPECT_TRUE(near(p->gameObject().position(), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(near(v->gameObject().position(), {20, 0.5f, 0}, 1e-4f));
    EXPECT_TRUE(near(v->gameObject().forward(), {0, 0, 1}, 1e-4f));
    EXPECT_NEAR(v->currentSpeedKmh, 100.0f, 1e-3f);
    EXPECT_TRUE(near(m->gameObject().position(), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(near(spin->gameObject().forward(), {0, 0, 1}, 1e-4f));
}

}  // namespace
