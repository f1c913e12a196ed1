// Trigger contacts, casts, overlaps, penetration and rigid bodies of the physics world.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Trigger logs are made by the world and have no link to the fixture, so they write through this
// pointer. It is set for the length of a test and null otherwise; calls that arrive while it is
// null, as during the world's destruction after TearDown, are dropped.
Lines* journal = nullptr;

// Notes each trigger call as "<own object>.<enter|stay|exit>:<other object>".
class TriggerLog : public Behaviour {
public:
    ENGINE_TYPE(PhysicsTestTriggerLog)
    static void describe(Describe<TriggerLog>&) {}
    std::function<void(Collider&)> reactToEnter;  // for callbacks that change the world

    void onTriggerEnter(Collider& other) override {
        note("enter", other);
        // The note is written before the reaction runs, so anything the reaction causes appears
        // after this enter in the journal.
        if (reactToEnter) reactToEnter(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        if (journal) journal->push_back(gameObject().name + "." + what + ":" + other.gameObject().name);
    }
};

// Compares component by component with an absolute tolerance; all three must be within it.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

struct PhysicsTest : ::testing::Test {
    Lines log;
    World world;  // declared after the log: it goes first

    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }

    PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }
    GameObject* object(const char* name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setLocalPosition(position);
        return o;
    }
    template <class C>
    C* collider(GameObject* o, bool trigger = false) {
        // The trigger flag is set after the component is added. The tests do this before the step
        // that should see it.
        C* c = o->addComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    GameObject* logged(GameObject* o) {
        o->addComponent<TriggerLog>();
        return o;
    }
    void step(int frames = 1) {
        // One frame advances the physics by one step of 1/60 s. The rigid body tests count on this
        // when they turn frames into time.
        for (int i = 0; i < frames; ++i) world.frame(1.0 / 60.0);
    }
    Lines take() {
        Lines out;
        // Swapping with an empty list clears the log, so an expectation covers only what was noted
        // since the last take(). Tests also call it just to throw away the enters of their setup.
        out.swap(log);
        return out;
    }
};

// ---- Trigger contacts ----------------------------------------------------------------------

TEST_F(PhysicsTest, EnterStayExitFollowTheMovement) {
    GameObject* zone = logged(object("zone", {0, 0, 0}));
    collider<BoxCollider>(zone, true)->size = glm::vec3(2.0f);  // x in [-1, 1]
    GameObject* ball = logged(object("ball", {5, 0, 0}));
    collider<SphereCollider>(ball);  // radius 0.5

    struct Move {
        float x;
        Lines expected;
    };
    // Contact ends where the zone's half width and the ball's radius add up: 1 + 0.5 = 1.5. So 1.4
    // is inside and -1.6 outside. The rows build on one another, as a line depends on where the
    // ball was in the step before. Within a step the zone, created first, is told before the ball.
    const std::vector<Move> moves = {
        {5.0f, {}},
        {1.4f, {"zone.enter:ball", "ball.enter:zone"}},
        {0.0f, {"zone.stay:ball", "ball.stay:zone"}},
        {-1.4f, {"zone.stay:ball", "ball.stay:zone"}},
        {-1.6f, {"zone.exit:ball", "ball.exit:zone"}},
        {-3.0f, {}},
        {0.5f, {"zone.enter:ball", "ball.enter:zone"}},  // straight back in, in one step
    };
    for (const Move& m : moves) {
        SCOPED_TRACE("x = " + std::to_string(m.x));
        ball->setLocalPosition({m.x, 0, 0});
        step();
        EXPECT_EQ(take(), m.expected);
    }
}

TEST_F(PhysicsTest, OnlyTriggerPairsOfSeparateObjectsAndBodiesCount) {
    GameObject* solidA = object("solidA", {0, 0, 0});
    collider<BoxCollider>(solidA);
    GameObject* solidB = logged(object("solidB", {0.5f, 0, 0}));
    collider<BoxCollider>(solidB);  // solid against solid: nothing

    // The groups stand about 20 m apart, so a pair from two different groups cannot add a contact
    // of its own.
    GameObject* self = logged(object("self", {20, 0, 0}));
    collider<BoxCollider>(self, true);
    collider<SphereCollider>(self);  // two colliders of one object: nothing

    GameObject* car = logged(object("car", {40, 0, 0}));
    car->addComponent<Rigidbody>()->isKinematic = true;
    collider<BoxCollider>(car);
    // The door overlaps the car's box, but both belong to the car's body. The car is logged, so a
    // contact between them would show in the journal.
    collider<BoxCollider>(object("door", {0.5f, 0, 0}, car), true);  // parts of one body: nothing

    GameObject* t1 = logged(object("t1", {60, 0, 0}));
    collider<SphereCollider>(t1, true);
    GameObject* t2 = logged(object("t2", {60.5f, 0, 0}));
    collider<SphereCollider>(t2, true);  // trigger against trigger: both told

    step();
    EXPECT_EQ(take(), (Lines{"t1.enter:t2", "t2.enter:t1"}));
    // The count covers pairs, not calls: the two triggers hear one call each but make a single
    // contact.
    EXPECT_EQ(physics().contactCount(), 1u);
}

TEST_F(PhysicsTest, TheBodysObjectHearsAboutItsChildColliders) {
    GameObject* zone = logged(object("zone", {0, 0, 0}));
    collider<BoxCollider>(zone, true);
    GameObject* car = logged(object("car", {0, 0, 0}));
    car->addComponent<Rigidbody>()->isKinematic = true;
    GameObject* bumper = logged(object("bumper", {0, 0, 0}, car));
    collider<BoxCollider>(bumper);
    step();
    // The zone is told of the collider's own object, the bumper, and not of the car that carries
    // the body. On the other side the bumper hears first and then the car, once each.
    EXPECT_EQ(take(), (Lines{"zone.enter:bumper", "bumper.enter:zone", "car.enter:zone"}));
}

// A collider keeps the body it found; a body added on its object or above it, or a move to
// another parent, must still show at the next ask.
TEST_F(PhysicsTest, AColliderFindsItsBodyAfterEveryChangeAbove) {
    GameObject* cart = object("cart", {0, 0, 0});
    GameObject* crate = object("crate", {0, 0, 0}, cart);
    GameObject* truck = object("truck", {5, 0, 0});
    const auto* box = collider<BoxCollider>(crate);
    const Rigidbody* truckBody = truck->addComponent<Rigidbody>();
    const Rigidbody* cartBody = nullptr;
    const Rigidbody* crateBody = nullptr;
    const Rigidbody* none = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
        // Points at the variable and not at a body, since two of the bodies exist only after their
        // row's change has run.
        const Rigidbody* const* body;  // the one it should find then
    };
    // The rows run on the same crate and build on one another. After the truck row the crate goes
    // back to the root, where no body is above it, so the last row can only find the one on its
    // own object.
    const std::vector<Case> cases = {
        {"none above", [] {}, &none},
        {"its parent gets one", [&] { cartBody = cart->addComponent<Rigidbody>(); }, &cartBody},
        {"carried off under the truck", [&] { crate->setParent(truck); }, &truckBody},
        {"back to the root", [&] { crate->setParent(nullptr); }, &none},
        {"its own object gets one", [&] { crateBody = crate->addComponent<Rigidbody>(); }, &crateBody},
    };
    for (const Case& c : cases) {
        (void)box->attachedRigidbody();  // found before the change
        c.change();
        EXPECT_EQ(box->attachedRigidbody(), *c.body) << c.name;
    }
}

TEST_F(PhysicsTest, CrossingIntoTheNextVolumeLeavesTheFirstBeforeEntering) {
    // If pairs were handled in order of creation, this volume's enter would come before the
    // other's exit. Its early place makes the expected order prove that exits go first.
    GameObject* second = logged(object("second", {2, 0, 0}));  // created first on purpose
    collider<BoxCollider>(second, true)->size = glm::vec3(2.0f);
    GameObject* first = logged(object("first", {-2, 0, 0}));
    collider<BoxCollider>(first, true)->size = glm::vec3(2.0f);
    GameObject* ball = object("ball", {-2, 0, 0});
    collider<SphereCollider>(ball)->radius = 0.2f;
    step();
    take();
    // One jump from the middle of x -3 to -1 to the middle of 1 to 3, so the exit and the enter
    // fall in the same step.
    ball->setLocalPosition({2, 0, 0});
    step();
    EXPECT_EQ(take(), (Lines{"first.exit:ball", "second.enter:ball"}));
}

TEST_F(PhysicsTest, LeavingWhileInsideSendsTheExit) {
    const Lines both = {"zone.exit:ball", "ball.exit:zone"};
    const Lines zoneOnly = {"zone.exit:ball"};  // an inactive object's behaviours hear nothing
    struct Way {
        const char* name;
        std::function<void(GameObject& ball, Collider& body)> leave;
        Lines atOnce;  // during the call
        Lines later;   // over the next two frames
    };
    // Disabling or deactivating sends the exits during the call itself, and the next frames add
    // nothing. Disabling only the collider leaves the ball's own log active, so both sides hear
    // it; with the object or its parent inactive only the zone does. Destruction waits for the end
    // of the frame: the first frame still gives the stays and then the zone's exit, the second
    // nothing.
    const std::vector<Way> ways = {
        {"collider disabled", [](GameObject&, Collider& c) { c.setEnabled(false); }, both, {}},
        {"object deactivated", [](GameObject& o, Collider&) { o.setActive(false); }, zoneOnly, {}},
        {"parent deactivated", [](GameObject& o, Collider&) { o.parent()->setActive(false); }, zoneOnly, {}},
        // Destroyed at the end of the frame, so that frame's step still sees it inside.
        {"object destroyed",
         [](GameObject& o, Collider&) { o.world().destroy(&o); },
         {},
         {"zone.stay:ball", "ball.stay:zone", "zone.exit:ball"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each row damages its ball, so it gets a new world. The journal still points to the
        // fixture's log, which therefore collects the lines of this world too.
        World w;
        GameObject* zone = w.createObject("zone");
        zone->addComponent<BoxCollider>()->isTrigger = true;
        zone->addComponent<TriggerLog>();
        // The holder is there for the row that deactivates the parent.
        GameObject* ball = w.createObject("ball", w.createObject("holder"));
        Collider* body = ball->addComponent<SphereCollider>();
        ball->addComponent<TriggerLog>();
        w.frame(1.0 / 60.0);
        // Drops the two enters of the first frame, so only what leaving causes is compared.
        log.clear();

        way.leave(*ball, *body);
        EXPECT_EQ(take(), way.atOnce);
        w.frame(1.0 / 60.0);
        w.frame(1.0 / 60.0);
        EXPECT_EQ(take(), way.later);
        EXPECT_EQ(w.system<PhysicsWorld>().contactCount(), 0u);
    }
}

TEST_F(PhysicsTest, ASceneUnloadDropsItsContactsSilently) {
    world.setSceneLoader([](World&, int) { return true; }, 2);
    GameObject* zone = logged(object("zone", {0, 0, 0}));
    // The zone outlives the scene change and the ball does not. The pair is dropped with the ball,
    // and the zone gets no exit for it, unlike when the ball is destroyed by itself.
    zone->dontDestroyOnLoad = true;
    collider<BoxCollider>(zone, true);
    collider<SphereCollider>(logged(object("ball", {0, 0, 0})));
    step();
    take();
    world.loadScene(1);
    step();
    EXPECT_EQ(take(), Lines{});
    EXPECT_EQ(physics().contactCount(), 0u);
    // A fresh visitor shows that the surviving zone still works after the unload and that no old
    // contact stands in its way.
    collider<SphereCollider>(object("newcomer", {0, 0, 0}));
    step();
    EXPECT_EQ(take(), Lines{"zone.enter:newcomer"});
}

TEST_F(PhysicsTest, ComingBackAfterLeavingEntersAgain) {
    GameObject* zone = logged(object("zone", {0, 0, 0}));
    Collider* volume = collider<BoxCollider>(zone, true);
    collider<SphereCollider>(object("ball", {0, 0, 0}));
    step();
    volume->setEnabled(false);
    step();
    volume->setEnabled(true);
    step();
    // The exit comes from disabling the volume, so the step after it adds no line. Enabling it
    // with the ball still inside counts as a new arrival: an enter, not a stay.
    EXPECT_EQ(take(), (Lines{"zone.enter:ball", "zone.exit:ball", "zone.enter:ball"}));
}

TEST_F(PhysicsTest, CallbacksThatSwitchCollidersOffKeepEntersAndExitsPaired) {
    // The volume reports once by switching its own collider off from its enter callback,
    // and on the way also switches off a second visitor that entered in the same step.
    GameObject* zone = logged(object("zone", {0, 0, 0}));
    Collider* volume = collider<BoxCollider>(zone, true);
    GameObject* a = logged(object("a", {0, 0, 0}));
    collider<SphereCollider>(a);
    GameObject* b = logged(object("b", {0, 0, 0}));
    collider<SphereCollider>(b);
    zone->getComponent<TriggerLog>()->reactToEnter = [&](Collider& other) {
        // The callback runs for b's enter as well, and the guard lets only a's switch things off.
        if (&other.gameObject() != a) return;
        volume->setEnabled(false);
        b->setActive(false);
    };
    step();
    // The enters found in the step are all delivered before any exit, even though the volume is
    // already off: b's arrival is still reported to the zone. From then on b is inactive and hears
    // nothing, neither its enter nor its exit. So whatever the zone was told had entered, it is
    // also told has left.
    EXPECT_EQ(take(),
              (Lines{"zone.enter:a", "a.enter:zone", "zone.enter:b", "zone.exit:a", "a.exit:zone", "zone.exit:b"}));
    step();
    EXPECT_EQ(take(), Lines{});
}

// ---- Shapes --------------------------------------------------------------------------------

TEST_F(PhysicsTest, ShapesOverlapAsTheyAreTurnedAndScaled) {
    enum Kind { Box, Sphere, Capsule };
    struct Body {
        Kind kind;
        glm::vec3 position;
        // The defaults let a row leave out the turn and the scale when they do not matter.
        glm::vec3 euler{0.0f};
        glm::vec3 scale{1.0f};
    };
    struct Case {
        const char* name;
        Body a, b;
        bool touching;
    };
    const glm::vec3 y45{0, 45, 0}, z45{0, 0, 45}, z90{0, 0, 90}, x90{90, 0, 0};
    // The limits come from unit boxes, spheres of radius 0.5 and capsules of radius 0.5 and height
    // 2. A box turned by 45 degrees reaches 0.707, so against another box contact ends at 1.207,
    // between 1.15 and 1.25. A sphere at (0.8, 0.8) is 0.424 from the corner, one at (0.9, 0.9) is
    // 0.566. A lying capsule reaches 1, plus 0.5 for the sphere: 1.4 touches and 1.6 does not.
    // Scaled by 3, a sphere's radius is 1.5, past the box's underside at 1.4.
    const std::vector<Case> cases = {
        {"turned box reaches with its edge", {Box, {0, 0, 0}}, {Box, {1.15f, 0, 0}, y45}, true},
        {"turned box falls short", {Box, {0, 0, 0}}, {Box, {1.25f, 0, 0}, y45}, false},
        {"boxes whose bounds meet but not the boxes", {Box, {0, 0, 0}}, {Box, {1.2f, 1.2f, 0}, z45}, false},
        {"boxes parted only across their edges", {Box, {0, 0, 0}}, {Box, {0, 1, 1.1f}, {0, 30, 30}}, false},
        {"stretched box", {Box, {0, 0, 0}}, {Box, {2.4f, 0, 0}, {}, {4, 1, 1}}, true},
        {"sphere at a box corner", {Box, {0, 0, 0}}, {Sphere, {0.8f, 0.8f, 0}}, true},
        {"sphere beside a box corner", {Box, {0, 0, 0}}, {Sphere, {0.9f, 0.9f, 0}}, false},
        {"sphere scaled by its largest axis", {Box, {0, 1.9f, 0}}, {Sphere, {0, 0, 0}, {}, {1, 3, 1}}, true},
        {"capsule top under a box edge", {Capsule, {0, 0, 0}}, {Box, {0.9f, 0.9f, 0}}, true},
        {"capsule beside a box", {Capsule, {0, 0, 0}}, {Box, {1.05f, 0, 0}}, false},
        {"lying capsule reaches a sphere", {Capsule, {0, 0, 0}, z90}, {Sphere, {1.4f, 0, 0}}, true},
        {"lying capsule short of a sphere", {Capsule, {0, 0, 0}, z90}, {Sphere, {1.6f, 0, 0}}, false},
        {"crossed capsules touching", {Capsule, {0, 0, 0}}, {Capsule, {0.9f, 0, 0}, x90}, true},
        {"crossed capsules apart", {Capsule, {0, 0, 0}}, {Capsule, {1.1f, 0, 0}, x90}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto make = [&](const Body& body, bool trigger) {
            GameObject* o = w.createObject("o");
            o->setLocalPosition(body.position);
            o->setEulerAngles(body.euler);
            o->setLocalScale(body.scale);
            Collider* col = nullptr;
            if (body.kind == Box) col = o->addComponent<BoxCollider>();
            if (body.kind == Sphere) col = o->addComponent<SphereCollider>();
            if (body.kind == Capsule) col = o->addComponent<CapsuleCollider>();
            col->isTrigger = trigger;
        };
        // One of the two must be a trigger, as two solid colliders make no contact to count. Which
        // of them it is does not matter to the shapes.
        make(c.a, true);
        make(c.b, false);
        w.frame(1.0 / 60.0);
        EXPECT_EQ(w.system<PhysicsWorld>().contactCount(), c.touching ? 1u : 0u);
    }
}

// ---- Queries -------------------------------------------------------------------------------

struct QueryTest : PhysicsTest {
    // Along +x from the origin: a box face at 4, a sphere surface at 9, a capsule side at 14.5.
    Collider* box = nullptr;
    // Kept as plain Collider pointers so that the filter test can name any of the three targets
    // with one type of member pointer. Code that needs a size or radius casts back.
    Collider* ball = nullptr;
    Collider* pole = nullptr;
    void SetUp() override {
        PhysicsTest::SetUp();
        box = collider<BoxCollider>(object("box", {5, 0, 0}));
        static_cast<BoxCollider*>(box)->size = glm::vec3(2.0f);
        ball = collider<SphereCollider>(object("ball", {10, 0, 0}), true);
        static_cast<SphereCollider*>(ball)->radius = 1.0f;
        pole = collider<CapsuleCollider>(object("pole", {15, 0, 0}));
        // The ball is the only trigger and the only one on layer 3, while the other two stay on
        // layer 0. The mask and trigger rows rely on this to pick it out or leave it out.
        ball->gameObject().layer = 3;
    }
    std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        out.reserve(hits.size());
        for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject().name);
        return out;
    }
};

TEST_F(QueryTest, RaycastFindsTheNearestHitWithPointAndNormal) {
    // The direction has length 3 on purpose: the distance must come back as 4 in world units and
    // not as a multiple of the direction.
    const auto hit = physics().raycast({0, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_TRUE(near(hit->point, {4, 0, 0}));
    EXPECT_TRUE(near(hit->normal, {-1, 0, 0}));

    const auto side = physics().raycast({20, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider, pole);
    EXPECT_NEAR(side->distance, 4.5f, 1e-4f);
    EXPECT_TRUE(near(side->normal, {1, 0, 0}));

    // The pole's lower end is at y = -1, so a ray from y = -5 meets it after 4. The normal there
    // comes from the round cap and points straight down, against the ray.
    const auto up = physics().raycast({15, -5, 0}, {0, 1, 0});  // into the capsule's lower cap
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider, pole);
    EXPECT_NEAR(up->distance, 4.0f, 1e-4f);
    EXPECT_TRUE(near(up->normal, {0, -1, 0}));

    // Turned by 45 degrees the box shows an edge at half its diagonal, sqrt(2), in front of its
    // centre at 5, so the hit is at about 3.586.
    box->gameObject().setEulerAngles({0, 45, 0});
    EXPECT_NEAR(physics().raycast({0, 0, 0}, {1, 0, 0})->distance, 5.0f - std::sqrt(2.0f), 1e-4f);
}

// Volumes are kept between queries; a change of pose or size must still show in the next one.
// A change of pose alone shows also while a collider freeze lives (as the actors' step holds
// one while cars move and look for obstacles).
TEST_F(QueryTest, QueriesSeeEveryChangeOfPoseAndSize) {
    auto* boxCollider = static_cast<BoxCollider*>(box);
    auto* sphere = static_cast<SphereCollider*>(ball);
    GameObject* holder = object("holder", {0, 0, 0});
    struct Case {
        const char* name;
        std::function<void()> change;
        float distance;  // of the first hit along +x from the origin
        bool poseOnly;
    };
    // The changes add up from row to row. At size 4 the face is at 5 - 2 = 3, the shifted centre
    // makes it 4 and the move to 6 makes it 5. The holder's -2 brings it to 3. At half scale the
    // centre is at 7 * 0.5 - 2 = 1.5 with half width 1, so the face is at 0.5. With the box off,
    // the ball of radius 3 is met at 10 - 3 = 7.
    const std::vector<Case> cases = {
        {"as built", [] {}, 4.0f, true},
        {"box grows", [&] { boxCollider->size = glm::vec3(4.0f); }, 3.0f, false},
        {"box centre shifts",
         [&] {
             box->center = {1, 0, 0};
         },
         4.0f, false},
        {"box object moves",
         [&] {
             box->gameObject().setLocalPosition({6, 0, 0});
         },
         5.0f, true},
        {"box under a parent that moves",
         [&] {
             box->gameObject().setParent(holder, false);
             holder->setLocalPosition({-2, 0, 0});
         },
         3.0f, true},
        {"parent shrinks it", [&] { holder->setLocalScale(glm::vec3(0.5f)); }, 0.5f, true},
        {"box switched off, ball grows",
         [&] {
             box->setEnabled(false);
             sphere->radius = 3.0f;
         },
         7.0f, false},
    };
    for (const Case& c : cases) {
        std::optional<ColliderFreeze> held;
        // The freeze lasts for this row only and covers the change and both rays. Rows that alter
        // a size, a centre or an enabled state run without one, because under a freeze only a new
        // pose has to show.
        if (c.poseOnly) held.emplace();
        (void)physics().raycast({0, 0, 0}, {1, 0, 0});  // volumes kept before the change
        c.change();
        const auto hit = physics().raycast({0, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    }
}

TEST_F(QueryTest, RaycastFiltersByDistanceLayerTriggerAndState) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        // A member pointer lets the table name a target of the fixture, and null can stand for no
        // hit.
        Collider* QueryTest::*expected;  // null: no hit
    };
    const float far = 100.0f;
    // The box spans x from 4 to 6, so 3.9 falls just short of it and an origin at 7 is past it. A
    // ray that starts inside a collider does not hit that collider: from 5 the box is skipped, the
    // ball is left out as a trigger and the pole is found.
    const std::vector<Case> cases = {
        {"nearest", {0, 0, 0}, far, kAllLayers, true, &QueryTest::box},
        {"short of the box", {0, 0, 0}, 3.9f, kAllLayers, true, nullptr},
        {"box's layer masked out", {0, 0, 0}, far, ~1u, true, &QueryTest::ball},
        {"past the box, with triggers", {7, 0, 0}, far, kAllLayers, true, &QueryTest::ball},
        {"past the box, triggers left out", {7, 0, 0}, far, kAllLayers, false, &QueryTest::pole},
        {"from inside the box", {5, 0, 0}, far, kAllLayers, false, &QueryTest::pole},
        {"nothing in the mask", {0, 0, 0}, far, 0u, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = physics().raycast(c.origin, {1, 0, 0}, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(hit ? hit->collider : nullptr, c.expected ? this->*c.expected : nullptr);
    }
    // Disabling the component and deactivating the object must both hide a collider from the very
    // next ray, with no step in between.
    box->setEnabled(false);
    EXPECT_EQ(physics().raycast({0, 0, 0}, {1, 0, 0})->collider, ball);
    ball->gameObject().setActive(false);
    EXPECT_EQ(physics().raycast({0, 0, 0}, {1, 0, 0})->collider, pole);
    // A zero direction gives no hit, so callers need not check the length before they ask.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(physics().raycast({15, 0.4f, 0}, {0, -1, 0}));  // from inside the pole, towards its far cap
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    EXPECT_EQ(physics().linecast({0, 0, 0}, {4.5f, 0, 0})->collider, box);
    EXPECT_FALSE(physics().linecast({0, 0, 0}, {3.5f, 0, 0}));
    EXPECT_EQ(physics().linecast({20, 0, 0}, {0, 0, 0})->collider, pole);
    // With layer 0 taken out of the mask, the pole that was hit first in the line above is passed
    // over and the ball behind it is found.
    EXPECT_EQ(physics().linecast({20, 0, 0}, {0, 0, 0}, ~(1u << 0))->collider, ball);
}

TEST_F(QueryTest, RaycastAllSortsByDistanceThenCreation) {
    EXPECT_EQ(names(physics().raycastAll({0, 0, 0}, {1, 0, 0})), (Lines{"box", "ball", "pole"}));
    EXPECT_EQ(names(physics().raycastAll({20, 0, 0}, {-1, 0, 0})), (Lines{"pole", "ball", "box"}));
    // Two filters act at once: the ball is dropped as a trigger and the pole, at 14.5, lies beyond
    // the maximum of 12.
    EXPECT_EQ(names(physics().raycastAll({0, 0, 0}, {1, 0, 0}, 12.0f, kAllLayers, false)), Lines{"box"});

    // Two at the same spot: the one made first comes first.
    collider<SphereCollider>(object("twinA", {-5, 0, 0}));
    collider<SphereCollider>(object("twinB", {-5, 0, 0}));
    const auto hits = physics().raycastAll({-10, 0, 0}, {1, 0, 0});
    EXPECT_EQ(names(hits), (Lines{"twinA", "twinB", "box", "ball", "pole"}));
    // Equal distances make sure that it really is the order of creation that parts the twins. The
    // single ray below has to settle the tie in the same way.
    EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
    EXPECT_EQ(physics().raycast({-10, 0, 0}, {1, 0, 0})->collider->gameObject().name, "twinA");
}

TEST_F(QueryTest, OverlapSphereListsByCreationWithinTheMask) {
    auto overlap = [&](uint32_t mask, bool triggers = true) {
        std::vector<std::string> out;
        // The sphere covers x from 5 to 15, so it reaches into the box, which ends at 6, and just
        // takes in the pole's side at 14.5.
        for (Collider* c : physics().overlapSphere({10, 0, 0}, 5.0f, mask, triggers))
            out.push_back(c->gameObject().name);
        return out;
    };
    collider<SphereCollider>(object("late", {9, 0, 0}))->gameObject().layer = 3;
    // The late sphere lies closer to the centre than the box or the pole and is still listed last,
    // so distance plays no part in the order.
    EXPECT_EQ(overlap(kAllLayers), (Lines{"box", "ball", "pole", "late"}));
    EXPECT_EQ(overlap(1u << 3), (Lines{"ball", "late"}));
    EXPECT_EQ(overlap(1u << 3, false), Lines{"late"});
    pole->gameObject().setActive(false);
    EXPECT_EQ(overlap(1u << 0), Lines{"box"});
    EXPECT_TRUE(physics().overlapSphere({0, 50, 0}, 1.0f).empty());
}

TEST_F(PhysicsTest, LayersOutsideTheMaskRangeAreNeverHit) {
    GameObject* odd = object("odd", {5, 0, 0});
    collider<BoxCollider>(odd);
    odd->layer = 40;  // content fault: logged, skipped, no undefined shift
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(physics().overlapSphere({5, 0, 0}, 1.0f).empty());
}

// ---- Penetration ---------------------------------------------------------------------------

TEST_F(PhysicsTest, ResolvePenetrationPushesACapsuleOutOfSolids) {
    // The walker stays at the origin throughout. The query takes the position to try as an
    // argument and returns the corrected one, and it is up to the caller to apply it.
    GameObject* walker = object("walker", {0, 0, 0});
    auto* capsule = collider<CapsuleCollider>(walker);                                // radius 0.5, height 2
    collider<BoxCollider>(walker);                                                    // its own other collider: ignored
    collider<BoxCollider>(object("wall", {2, 0, 0}))->size = {1, 4, 4};               // x from 1.5
    collider<BoxCollider>(object("side", {0, 0, 2}))->size = {4, 4, 1};               // z from 1.5
    collider<BoxCollider>(object("floor", {0, -11.5f, 0}))->size = {40, 1, 40};       // top at -11
    collider<BoxCollider>(object("zone", {-5, 0, 0}), true)->size = glm::vec3(4.0f);  // trigger: ignored
    GameObject* crate = object("crate", {0, -20, 0});
    crate->layer = 5;
    collider<BoxCollider>(crate)->size = glm::vec3(2.0f);

    struct Case {
        const char* name;
        glm::vec3 proposed;
        glm::vec3 expected;
        uint32_t mask = kAllLayers;
    };
    // The capsule must end 0.5 from a side wall, so a face at 1.5 gives 1.0, in x for the wall and
    // in z for the other. In the corner both corrections must hold together. Standing, its centre
    // is 1 above the surface: -11 + 1 = -10 on the floor, and -19 + 1 = -18 on the crate. Movement
    // along a surface is kept, as the 0.3 in y shows.
    const std::vector<Case> cases = {
        {"free", {0, 0, 0}, {0, 0, 0}},
        {"into the wall", {1.2f, 0.3f, 0}, {1.0f, 0.3f, 0}},
        {"into the corner", {1.2f, 0, 1.3f}, {1.0f, 0, 1.0f}},
        {"sunk in the floor", {3, -10.2f, 3}, {3, -10.0f, 3}},
        {"inside a trigger", {-5, 0, 0}, {-5, 0, 0}},
        {"crate on the mask", {0, -18.3f, 0}, {0, -18.0f, 0}},
        {"crate off the mask", {0, -18.3f, 0}, {0, -18.3f, 0}, ~(1u << 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(physics().resolvePenetration(*capsule, c.proposed, c.mask), c.expected));
    }
}

// ---- Rigid bodies --------------------------------------------------------------------------

TEST_F(PhysicsTest, BodiesFallTakeForcesAndKinematicOnesStay) {
    GameObject* stone = object("stone", {0, 0, 0});
    auto* falling = stone->addComponent<Rigidbody>();
    step(60);  // one second, semi-implicit Euler: v = -g, y = -g * dt^2 * (1 + ... + 60)
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // The velocity is updated before the position, so step n moves the stone by n * g * dt^2. The
    // sum of 1 to 60 is 1830, which gives about -4.99 m; updating the position first would give
    // 1770 and fail.
    EXPECT_NEAR(stone->localPosition().y, -9.81f * 1830.0f / 3600.0f, 1e-3f);

    GameObject* puck = object("puck", {0, 0, 0});
    auto* pushed = puck->addComponent<Rigidbody>();
    pushed->useGravity = false;
    pushed->mass = 2.0f;
    pushed->addForce({60, 0, 0});
    pushed->addForce({60, 0, 0});
    step();
    EXPECT_NEAR(pushed->velocity.x, 1.0f, 1e-5f);  // 120 N / 2 kg for 1/60 s
    step();
    EXPECT_NEAR(pushed->velocity.x, 1.0f, 1e-5f);  // the force was for one step only
    // The body moved 1/60 m in each of the two steps at 1 m/s, the first of them being the step
    // that applied the force.
    EXPECT_NEAR(puck->localPosition().x, 2.0f / 60.0f, 1e-5f);

    GameObject* parked = object("parked", {0, 0, 0});
    auto* still = parked->addComponent<Rigidbody>();
    still->isKinematic = true;
    still->addForce({600, 0, 0});
    // Forces given to a kinematic body are thrown away and not saved up. Otherwise the 600 N would
    // push it as soon as it is released below.
    step(10);
    EXPECT_TRUE(near(parked->localPosition(), {0, 0, 0}));
    still->isKinematic = false;
    still->useGravity = false;
    step();
    EXPECT_TRUE(near(still->velocity, {0, 0, 0}));  // forces met while kinematic are gone

    // The share of the velocity lost in a step is drag * dt, here 60 / 60 = 1.
    pushed->drag = 60.0f;  // loses its whole velocity in one step
    step();
    EXPECT_TRUE(near(pushed->velocity, {0, 0, 0}));
}

TEST_F(PhysicsTest, BadMassOrDisabledBodyDoesNotMove) {
    GameObject* weightless = object("weightless", {0, 0, 0});
    // Dividing a force by this mass would give no finite result, so the body is left out of the
    // step and does not even fall.
    weightless->addComponent<Rigidbody>()->mass = 0.0f;  // content fault: logged, skipped
    GameObject* off = object("off", {0, 0, 0});
    off->addComponent<Rigidbody>()->setEnabled(false);
    step(5);
    EXPECT_TRUE(near(weightless->localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(off->localPosition(), {0, 0, 0}));
}

}  // namespace
