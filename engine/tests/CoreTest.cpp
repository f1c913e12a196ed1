// Objects, transforms, active flags, the lifecycle and the frame order.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/World.h"
#include "engine/tests/LogCapture.h"

using namespace engine;

namespace {

// Where the probes write. The fixture points it at its own list for the length of a test and sets
// it back to null, after which a probe's notes are dropped.
std::vector<std::string>* journal = nullptr;
// Read once by each Probe as it is constructed. It has to be set before the component is added, so
// that hooks run during the adding already carry the right label.
const char* nextLabel = "p";

// Writes each lifecycle call to the shared journal as label, dot and hook, for example "a.awake".
// Tests compare the whole list, so a missing, extra or misplaced call fails them.
class Probe : public Behaviour {
public:
    ENGINE_TYPE(Probe)
    static void describe(Describe<Probe>& d) { ENGINE_METHOD(d, Ping); }
    std::string label = nextLabel;
    void note(const char* what) {
        // Without a journal the call does nothing, so probes can outlast the test body.
        if (journal) journal->push_back(label + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("ping"); }
};

struct CoreTest : ::testing::Test {
    // Declared before the world and so destroyed after it. Its name hides the engine's log
    // function inside the tests of this fixture.
    std::vector<std::string> log;
    World world;
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    Probe* probe(GameObject* o, const char* label) {
        nextLabel = label;
        return o->addComponent<Probe>();
    }
    // Runs n frames of a sixtieth of a second each; 30 of them make half a second of game time.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
    }
};

// Compares part by part with a tolerance of 0.0001, enough for rounding in chained rotations.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(CoreTest, TransformsComposeThroughParents) {
    GameObject* parent = world.createObject("parent");
    GameObject* child = world.createObject("child", parent);
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->setLocalScale(glm::vec3(2.0f));
    child->setLocalPosition({0, 0, 1});
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned a quarter about y to (2, 0, 0),
    // then moved by the parent's (10, 0, 0), which gives (12, 0, 0).
    EXPECT_TRUE(near(child->position(), {12, 0, 0}));
    EXPECT_TRUE(near(child->forward(), {1, 0, 0}));

    // A world position, which has to be taken back through the parent: less (10, 0, 0), turned
    // back and halved, it becomes the local (0, 2.5, -5).
    child->setPosition({0, 5, 0});
    EXPECT_TRUE(near(child->position(), {0, 5, 0}));

    // Reparenting keeps the world pose by default.
    child->setParent(nullptr);
    EXPECT_TRUE(near(child->position(), {0, 5, 0}));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
}

// The world matrix and rotation are kept between calls; every change up the chain must still
// show, also one that meets a subtree already marked stale.
TEST_F(CoreTest, WorldMatrixFollowsEveryChangeUpTheChain) {
    GameObject* top = world.createObject("top");
    GameObject* middle = world.createObject("middle", top);
    GameObject* leaf = world.createObject("leaf", middle);
    GameObject* other = world.createObject("other");
    leaf->setLocalPosition({0, 0, 1});
    // The reference answer: multiplies the local matrices from the object up to its root, with
    // each parent on the left, and reads no kept result.
    auto fresh = [](const GameObject* o) {
        glm::mat4 m(1.0f);
        for (; o; o = o->parent())
            m = glm::translate(glm::mat4(1.0f), o->localPosition()) * glm::mat4_cast(o->localRotation()) *
                glm::scale(glm::mat4(1.0f), o->localScale()) * m;
        return m;
    };
    // The same walk for rotations alone; scale and position play no part in it.
    auto freshRotation = [](const GameObject* o) {
        glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
        for (; o; o = o->parent()) q = o->localRotation() * q;
        return q;
    };
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Run in this order on the same four objects, so each change starts from the pose the earlier
    // ones left.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top moves",
         [&] {
             top->setLocalPosition({3, 0, 0});
         }},
        {"middle turns", [&] { middle->setLocalRotation(quarter); }},
        {"middle grows", [&] { middle->setLocalScale(glm::vec3(2.0f)); }},
        {"top turns and middle moves, nothing read between",
         [&] {
             // With no read between the two changes, the second one comes while the leaf is still
             // out of date from the first.
             top->setLocalRotation(quarter);
             middle->setLocalPosition({0, 1, 0});
         }},
        {"middle read alone, then top moves",
         [&] {
             // Reading only the middle brings it up to date while the leaf below has not been
             // asked since the change. The move of the top must still reach both.
             middle->setLocalPosition({0, 2, 0});
             (void)middle->localToWorld();
             top->setLocalPosition({0, 0, 5});
         }},
        {"leaf moves",
         [&] {
             leaf->setLocalPosition({1, 2, 3});
         }},
        {"a new parent", [&] { leaf->setParent(other, false); }},
        {"the new parent moves",
         [&] {
             // Shows that the leaf now depends on its new parent; its local position was kept when
             // it moved there.
             other->setLocalPosition({0, -4, 0});
         }},
        {"back to the root", [&] { leaf->setParent(nullptr, false); }},
    };
    for (const auto& [name, change] : changes) {
        (void)leaf->localToWorld();  // cached before the change
        change();
        // The kept matrix is read once after the change and compared with one built from nothing
        // but local values.
        const glm::mat4 got = leaf->localToWorld(), want = fresh(leaf);
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(glm::all(glm::epsilonEqual(got[c], want[c], 1e-4f))) << name << ", column " << c;
        // Compares the four parts directly, which is stricter than comparing the turns, since q
        // and -q turn alike but would differ here.
        EXPECT_TRUE(glm::all(glm::equal(leaf->rotation(), freshRotation(leaf), 1e-5f))) << name << ", rotation";
    }
}

// The pose caches keep a result while the inputs are the same bit for bit: a zero that turns
// negative is a change (it can flip a later sign), a NaN kept as it was is not.
TEST(SameBits, ComparesEveryBitOfEveryWord) {
    // An ordinary comparison would get both special cases wrong: a NaN is unequal to itself, and
    // zero equals minus zero.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        glm::vec3 a, b;
        bool same;
    } vectors[] = {
        {"equal", {1, 2, 3}, {1, 2, 3}, true},
        {"last part differs", {1, 2, 3}, {1, 2, 4}, false},
        {"zero and minus zero", {0, 0, 0}, {0, -0.0f, 0}, false},
        {"the same NaN", {nan, 0, 0}, {nan, 0, 0}, true},
    };
    for (const auto& c : vectors) EXPECT_EQ(sameBits(c.a, c.b), c.same) << c.name;
    EXPECT_TRUE(sameBits(glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)));
    // Both describe the same rotation, but their first words differ in the sign bit, so they count
    // as different.
    EXPECT_FALSE(sameBits(glm::quat(1, 0, 0, 0), glm::quat(-1, 0, 0, 0)));
}

// A second behaviour unrelated to Probe, so that a lookup for one can be shown not to return the
// other.
class Plain : public Behaviour {
public:
    ENGINE_TYPE(CoreTestPlain)
    static void describe(Describe<Plain>&) {}
};

TEST_F(CoreTest, GetComponentFindsSubclassesAndNothingElse) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    Probe* p = probe(a, "p");
    Plain* plain = b->addComponent<Plain>();
    // Asked twice each: the second answer comes from what the first worked out.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->getComponent<Probe>(), p);
        // Asking for a base class finds the derived component: Behaviour matches the Probe here,
        // and Component matches the Plain below.
        EXPECT_EQ(a->getComponent<Behaviour>(), p);
        EXPECT_EQ(a->getComponent<Plain>(), nullptr);
        EXPECT_EQ(b->getComponent<Probe>(), nullptr);
        EXPECT_EQ(b->getComponent<Component>(), plain);
    }
}

TEST_F(CoreTest, LookAtUsesTheUpDirection) {
    GameObject* o = world.createObject("o");
    o->lookAt({0, 0, -5});
    EXPECT_TRUE(near(o->forward(), {0, 0, -1}));
    EXPECT_TRUE(near(o->up(), {0, 1, 0}));
    // Same direction as before, so only the given up vector can account for the changed result.
    o->lookAt({0, 0, -5}, {1, 0, 0});
    EXPECT_TRUE(near(o->up(), {1, 0, 0}));
}

// However far the target, the object turns to it; a target that is no point (or is where the
// object stands) leaves it as it was.
TEST_F(CoreTest, LookAtFarAndNonsenseTargets) {
    // The far targets go past what a float can hold, about 3.4e38. Squaring 1e20 gives 1e40, and
    // for two parts of 3e38 even the plain length, about 4.2e38, is too large, though the
    // direction is still an even split between x and y.
    const struct {
        glm::vec3 target;
        glm::vec3 forward;  // zero: the rotation stays
    } cases[] = {
        {{0, 0, 5}, {0, 0, 1}},                                       // near
        {{1e20f, 0, 0}, {1, 0, 0}},                                   // its squared length overflows
        {{0, 0, -3e38f}, {0, 0, -1}},                                 // near the largest float
        {{3e38f, 3e38f, 0}, {0.70710678f, 0.70710678f, 0}},           // two parts that far
        {{2e-6f, 0, 0}, {1, 0, 0}},                                   // just far enough
        {{0, 0, 0}, {0, 0, 0}},                                       // where it stands
        {{std::numeric_limits<float>::infinity(), 0, 0}, {0, 0, 0}},  // no point
        {{0, std::nanf(""), 1}, {0, 0, 0}},                           // no point
    };
    GameObject* o = world.createObject("o");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.target.x, c.target.y, c.target.z}));
        // A slight turn that matches none of the expected directions, so a lookAt that did nothing
        // would show. It is set again for each case to keep them independent.
        const glm::quat before = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
        o->setLocalRotation(before);
        o->lookAt(c.target);
        // Compared exactly and not with near, because a refused target must leave the rotation
        // untouched.
        if (c.forward == glm::vec3(0.0f)) EXPECT_EQ(o->localRotation(), before);
        else EXPECT_TRUE(near(o->forward(), c.forward));
    }
}

TEST_F(CoreTest, ChildrenAreOrderedAndFoundByPath) {
    GameObject* root = world.createObject("Root");
    GameObject* a = world.createObject("A", root);
    GameObject* b = world.createObject("B", root);
    GameObject* c = world.createObject("C", b);
    EXPECT_EQ(root->child(0), a);
    EXPECT_EQ(root->child(1), b);
    // An index past the last child gives null.
    EXPECT_EQ(root->child(2), nullptr);
    EXPECT_EQ(world.find("/Root/B/C"), c);
    // A bare name is found at any depth, here two levels below the root; a path with a leading
    // slash is followed from the root.
    EXPECT_EQ(world.find("C"), c);
    EXPECT_EQ(c->path(), "/Root/B/C");
    EXPECT_EQ(world.find("/Root/X"), nullptr);
}

TEST_F(CoreTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* root = world.createObject("root");
    GameObject* mid = world.createObject("mid", root);
    GameObject* leaf = world.createObject("leaf", mid);
    // Only the root's own flag changes. The leaf's stays true, which is what lets it come back
    // without being switched itself.
    root->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    // Switched off while the root already is, so turning the root on again must not bring the leaf
    // back.
    mid->setActive(false);
    root->setActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(CoreTest, LifecycleRunsInTheFrameOrder) {
    GameObject* o = world.createObject("o");
    probe(o, "a");
    probe(o, "b");
    step(2);
    // Awake and enable run together for each component as it comes in. The first frame then runs
    // both starts before any update, and both updates before any late update; the second frame has
    // no start.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start", "a.update",
                                        "b.update", "a.late", "b.late", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(CoreTest, AwakeWaitsForTheFirstActivationAndStartForEnabling) {
    GameObject* o = world.createObject("o");
    o->setActive(false);
    Probe* p = probe(o, "p");
    EXPECT_TRUE(log.empty());
    // Disabled before the object is ever active, which separates awake from enable: activation
    // alone brings the first, and start waits for the second.
    p->setEnabled(false);
    o->setActive(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"p.awake"}));
    log.clear();
    p->setEnabled(true);
    step();
    // Start comes in the next frame after enabling, ahead of that frame's update.
    EXPECT_EQ(log, (std::vector<std::string>{"p.enable", "p.start", "p.update", "p.late"}));
    log.clear();
    // Off and on again brings another disable and enable, but awake and start have had their one
    // turn.
    o->setActive(false);
    o->setActive(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "p.enable", "p.update", "p.late"}));
}

TEST_F(CoreTest, UpdatesFollowCreationOrderWhateverTheEnableOrder) {
    GameObject* o = world.createObject("o");
    Probe* first = probe(o, "first");
    probe(o, "second");
    // Puts the first probe behind the second in the order of enabling, which the updates must not
    // follow.
    first->setEnabled(false);
    first->setEnabled(true);
    step();
    // Drops the awake, enable and start notes of the first frame, leaving one plain frame to
    // compare.
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first.update", "second.update", "first.late", "second.late"}));
}

TEST_F(CoreTest, InactiveObjectsAreNotUpdated) {
    for (int i = 0; i < 50; ++i) {
        GameObject* o = world.createObject("idle");
        probe(o, "idle");
        // Each probe was enabled on an active object before this, so the count below shows they
        // are taken out again and not merely never added.
        o->setActive(false);
    }
    EXPECT_EQ(world.updatingCount(), 0u);
}

TEST_F(CoreTest, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* o = world.createObject("o");
    probe(o, "p");
    Ref<GameObject> ref(o);
    step();
    log.clear();
    world.destroy(o);
    // Still set right after destroy, since the object lives on until the frame is over.
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
    // The doomed object gets its whole last frame, update and late update, before it is disabled
    // and destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.late", "p.disable", "p.destroy"}));
}

TEST_F(CoreTest, DestroyAfterADelayInGameTime) {
    Ref<GameObject> ref(world.createObject("shell"));
    world.destroy(ref.get(), 0.5f);
    // 29 frames make about 0.483 seconds, just short of the delay; the next one brings it to 0.5.
    step(29);
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ABuildWakesWhatItMadeButNothingDestroyedMeanwhile) {
    GameObject* live = world.createObject("live");
    // From here to endBuild, hooks are held back, also for components added to objects that were
    // there before.
    world.beginBuild();
    GameObject* kept = world.createObject("kept", live);
    probe(kept, "kept");
    GameObject* gone = world.createObject("gone");
    probe(gone, "gone");
    probe(live, "late");
    EXPECT_TRUE(log.empty());
    // Destroyed before it was ever woken, so it gets no awake and no destroy note either.
    world.destroyImmediate(gone);
    world.endBuild();
    // Woken in the order the probes were added, whether their object is new or was already live.
    EXPECT_EQ(log, (std::vector<std::string>{"kept.awake", "kept.enable", "late.awake", "late.enable"}));
}

TEST_F(CoreTest, ScenesLoadByIndexAndSurvivorsStay) {
    std::vector<int> loads;
    // The loader records each index it is called with, which shows below that the refused load
    // never got that far.
    world.setSceneLoader(
        [&](World& w, int index) {
            loads.push_back(index);
            w.createObject("scene" + std::to_string(index));
            return true;
        },
        3);
    // With three scenes the valid indices are 0 to 2, so 3 is refused.
    EXPECT_FALSE(world.loadScene(3));
    world.loadScene(1);
    step();
    GameObject* keeper = world.createObject("keeper");
    keeper->dontDestroyOnLoad = true;
    world.setPaused(true);  // a dialog held the game; the next scene starts unpaused
    world.reloadScene();
    // The request only waits here; the scene is swapped during the next frame.
    EXPECT_TRUE(world.sceneLoadPending());
    step();
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(loads, (std::vector<int>{1, 1}));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    // The keeper and the freshly built scene1. The root from the first load is gone.
    EXPECT_EQ(world.roots().size(), 2u);
    EXPECT_NE(world.find("keeper"), nullptr);
}

// As it goes, takes another root with it and leaves a new one behind.
class Taker : public Behaviour {
public:
    ENGINE_TYPE(CoreTestTaker)
    static void describe(Describe<Taker>&) {}
    // The root to take along, set by the loader after the target has been created.
    Ref<GameObject> other;
    void onDestroy() override {
        // Runs in the middle of the unload, so the list of roots loses one entry and gains another
        // while the old scene is being taken down.
        world().destroyImmediate(other.get());
        world().createObject("leftover");
    }
};

// A scene goes root by root in file order, each root once, whatever its behaviours do to the
// others on the way; what survives keeps its order.
TEST_F(CoreTest, AnUnloadTellsEveryRootOnceWhateverItsBehavioursDo) {
    world.setSceneLoader(
        [&](World& w, int index) {
            // Scene 1 is empty, so the roots left at the end are survivors of scene 0 or were made
            // on the way.
            if (index == 1) return true;
            GameObject* a = w.createObject("a");
            probe(a, "a");
            w.createObject("keeper")->dontDestroyOnLoad = true;
            probe(w.createObject("b"), "b");
            GameObject* c = w.createObject("c");
            probe(c, "c");
            // Added after the probe on the same object, so a's own notes are written before it
            // takes c away.
            a->addComponent<Taker>()->other = c;
            return true;
        },
        2);
    world.loadScene(0);
    step();
    log.clear();
    world.loadScene(1);
    step();
    // c goes while a is being destroyed and so comes ahead of b, although b was created earlier.
    // It is not told a second time when its own turn would have come.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.disable", "a.destroy", "c.disable", "c.destroy", "b.disable", "b.destroy"}));
    std::vector<std::string> left;
    for (const auto& r : world.roots()) left.push_back(r->name);
    // The leftover was created during the unload and does not go with the scene that was being
    // unloaded.
    EXPECT_EQ(left, (std::vector<std::string>{"keeper", "leftover"}));
}

TEST_F(CoreTest, LogLinesCarryGameTimeAndFrame) {
    test::LogCapture capture(test::LogCapture::Clock::Kept);
    step(90);
    // Qualified because the fixture has a member of the same name. 90 frames of a sixtieth of a
    // second give the 1.500 in the line.
    engine::log("hello");
    EXPECT_EQ(capture.logLines, std::vector<std::string>{"1.500 90 hello"});
}

TEST(RandomTest, IntegerDrawsStayWithinBounds) {
    struct Case {
        int lo, hi;
    } cases[] = {{0, 5}, {1, 3}, {-4, 4}, {7, 8}};
    Random r(42);
    for (const auto& c : cases) {
        // One counter for each allowed value. The upper bound is excluded, so {7, 8} has a single
        // counter and can only draw 7.
        std::vector<int> seen(size_t(c.hi - c.lo), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++seen[size_t(v - c.lo)];
        }
        // Every value must turn up, including both ends. The seed is fixed, so the outcome is the
        // same on each run.
        for (int n : seen) EXPECT_GT(n, 0);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(7), b(7);
    // The float draws below go on from here with the same two generators, so mixing the two kinds
    // must keep them in step as well.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    for (int i = 0; i < 100; ++i) {
        const float f = a.range(0.5f, 1.5f);
        ASSERT_EQ(f, b.range(0.5f, 1.5f));
        ASSERT_GE(f, 0.5f);
        // The upper bound is allowed for floats, unlike for integers.
        ASSERT_LE(f, 1.5f);
    }
}

// Recordings, levels' draws and the native-against-web hash all rest on these exact numbers:
// a change to the generator or its seeding shows here first.
TEST(RandomTest, FirstDrawsArePinned) {
    struct Case {
        uint64_t seed;
        std::array<uint32_t, 4> state;
        std::array<int32_t, 6> ints;     // range(0, 1000000)
        std::array<uint32_t, 3> floats;  // value(), as bit patterns
        std::array<int32_t, 3> stream;   // stream("particles /Fire").range(0, 1000000)
    };
    const Case cases[] = {
        {1,
         {0x89025cc1, 0x910a2dec, 0x658eec67, 0xbeeb8da1},
         {105466, 115009, 581793, 227753, 759206, 505319},
         {0x3f612b0b, 0x3f2193d9, 0x3f2a60a4},
         {665973, 552352, 39865}},
        {42,
         {0x2feb6e95, 0xbdd73226, 0xb266f103, 0x28efe333},
         {835114, 204688, 111135, 295270, 88233, 630222},
         {0x3f2f4214, 0x3f05c95d, 0x3f54a551},
         {504604, 539177, 943363}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // One generator serves the integers and then the floats, so the floats pinned here are the
        // ones that follow six integer draws. Changing that order changes the numbers.
        Random r(c.seed);
        // Read before the first draw, so a mismatch here points to the seeding and not to the
        // drawing.
        EXPECT_EQ(r.state(), c.state);
        for (int32_t expected : c.ints) EXPECT_EQ(r.range(0, 1000000), expected);
        // Compared as bits, so even a difference in the last place fails.
        for (uint32_t expected : c.floats) EXPECT_EQ(std::bit_cast<uint32_t>(r.value()), expected);
        // Taken from a fresh generator with the same seed, so the draws above have no part in
        // these numbers.
        Random stream = Random(c.seed).stream("particles /Fire");
        for (int32_t expected : c.stream) EXPECT_EQ(stream.range(0, 1000000), expected);
    }
}

}  // namespace
