// Scene files: building a world from JSON, references, templates, bindings, the faults that
// stop a load, and the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actors/Spin.h"
#include "engine/core/Binding.h"
#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/media/Audio.h"
#include "engine/media/RoadGraph.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TemplatePool.h"
#include "engine/tests/LogCapture.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Points at the running test's notes, because awake() runs on a component that has no route to the
// fixture. It is set in SetUp and cleared in TearDown, and while it is null a waking probe writes
// nothing.
std::vector<std::string>* journal = nullptr;

// Carries fields of many kinds plus a few bindable methods, so one component type can exercise the
// loader's reading, reference and binding rules. A member is reachable from a scene file only if
// describe() lists it.
class SceneProbe : public Behaviour {
public:
    // The type name is what scene texts give under "type" and what error texts print in front of a
    // field, as in "SceneProbe.count".
    ENGINE_TYPE(SceneProbe)
    bool flag = false;
    int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    Clip clip;
    Ref<Material> material;
    Ref<Template> spawn;
    Ref<GameObject> target;
    // Unlike target, this refers to a component on an object. The tests write it both as a plain
    // id and as an object with "id" and "component"; either way the named object must have a
    // SceneProbe, or the load fails.
    Ref<SceneProbe> peer;
    // A null entry in the file keeps its place as an empty Ref, so indices match the file: ["car",
    // null, "hq"] gives three entries.
    std::vector<Ref<GameObject>> stops;
    // Calls to run when a test fires the event through invokeAll(). Each entry is checked at load,
    // so a wrong method, argument or target stops the scene there and not at the first firing.
    std::vector<Binding> onFire;

    // Shows that references are set before any object wakes.
    void awake() override {
        // Writing the target's name into the line records what the reference held at that moment.
        // An object woken before its references were set would log "none".
        if (journal) journal->push_back(gameObject().name + " awake, target " + (target ? target->name : "none"));
    }
    // Adds instead of assigning, so the result shows the order of calls: SetCount(7) and then Ping
    // leaves 107, while the reverse order would leave 7.
    void Ping() { count += 100; }
    // Takes an integer, so a fixed "arg" of "x" in a file is a load fault, while the float 7.0
    // passed by an event at run time is accepted.
    void SetCount(int32_t n) { count = n; }
    // Shows an object reference passed as a binding argument: the file gives an id, and the call
    // receives the object.
    void Aim(GameObject* o) { target = o; }

    // Members are listed under their own names, and those names are the JSON keys. A key that is
    // not listed, such as "sped", is reported as an unknown field.
    static void describe(Describe<SceneProbe>& d) {
        ENGINE_FIELD(d, flag);
        ENGINE_FIELD(d, count);
        ENGINE_FIELD(d, speed);
        ENGINE_FIELD(d, label);
        ENGINE_FIELD(d, size);
        ENGINE_FIELD(d, offset);
        ENGINE_FIELD(d, tint);
        ENGINE_FIELD(d, clip);
        ENGINE_FIELD(d, material);
        ENGINE_FIELD(d, spawn);
        ENGINE_FIELD(d, target);
        ENGINE_FIELD(d, peer);
        ENGINE_FIELD(d, stops);
        ENGINE_FIELD(d, onFire);
        // Methods must be listed too before a binding can name them; "Pong" is refused at load
        // because nothing here declares it.
        ENGINE_METHOD(d, Ping);
        ENGINE_METHOD(d, SetCount);
        ENGINE_METHOD(d, Aim);
    }
};

// Has constraints on its fields, so the tests can tell a value that is absent from one that is
// present but not acceptable.
class SceneNeedy : public Behaviour {
public:
    ENGINE_TYPE(SceneNeedy)
    Ref<GameObject> anchor;
    std::vector<int32_t> slots;
    static void describe(Describe<SceneNeedy>& d) {
        // Both ways of leaving it empty are faults with their own message: no key gives "missing
        // required field", and an explicit null gives "required reference is null".
        ENGINE_FIELD(d, anchor).required();
        // A list left out of the file counts as having no entries, so it fails with "has 0" just
        // as a list of one fails with "has 1".
        ENGINE_FIELD(d, slots).minSize(2);
    }
};

// Shared fixture: one fresh World per test, the wake journal and the captured log. Tests load
// scene text through load() and then look at the world, the notes and the log lines.
struct SceneFileTest : ::testing::Test {
    World world;
    std::vector<std::string> notes;
    test::LogCapture capture;

    void SetUp() override {
        // Scene texts name components only by string, so the types are touched here before any
        // load looks them up. A test that needs further types does the same for its own.
        typeOf<SceneProbe>();
        typeOf<SceneNeedy>();
        typeOf<AudioSource>();
        typeOf<RoadGraph>();
        typeOf<Animation>();
        typeOf<Rigidbody>();
        journal = &notes;
        // Log lines are compared whole, and the expected texts carry no time.
        setLogClock(nullptr);
    }
    // Runs before the fixture's members are destroyed, so the global never points at a dead
    // vector.
    void TearDown() override { journal = nullptr; }
    // Runs both steps of a load and returns the faults, an empty list meaning success. The file
    // name is only a label for the messages; nothing is read from disk.
    std::vector<std::string> load(const std::string& text, const std::string& file = "test.json") {
        nlohmann::json doc;
        std::string error;
        // A text that does not parse leaves no document to check, so its single error is the whole
        // result and loadScene() is not reached.
        if (!parseScene(text, file, doc, error)) return {error};
        return loadScene(world, doc, file);
    }
    // Gives null both when no object is at the path and when the object has no SceneProbe. Most
    // callers dereference it at once, so they first assert that the load succeeded.
    SceneProbe* probe(const char* path) const {
        GameObject* o = world.find(path);
        return o ? o->getComponent<SceneProbe>() : nullptr;
    }
};

// Rotations go through quaternions and leave small rounding errors, so positions and directions
// are compared by distance and not for equality.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST_F(SceneFileTest, BuildsNestedObjectsWithEveryFieldKind) {
    auto errors = load(R"({"name": "t", "buildIndex": 0, "objects": [
      {"id": "hq", "name": "HQ", "tag": "Base", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "SceneProbe", "flag": true, "count": 4, "speed": 2, "label": "hq",
                       "size": [3, 4], "offset": [0, 1, 0], "tint": "#ff000080", "clip": "siren",
                       "material": "brick", "target": "car", "peer": {"id": "car", "component": "SceneProbe"},
                       "stops": ["car", null, "hq"]}],
       "children": [{"id": "desk", "name": "Desk", "position": [0, 0, 1], "active": false,
                     "components": [{"type": "SceneProbe", "enabled": false, "target": "hq"}]}]},
      {"id": "car", "name": "Car", "components": [{"type": "SceneProbe", "peer": "hq"}]}]})");
    // Asserted and not just expected, since the lines below dereference objects that exist only
    // after a successful load. Comparing with an empty list also makes a failure print the faults.
    ASSERT_EQ(errors, std::vector<std::string>{});

    GameObject* hq = world.find("/HQ");
    GameObject* desk = world.find("/HQ/Desk");
    ASSERT_TRUE(hq && desk);
    EXPECT_EQ(hq->tag, "Base");
    EXPECT_EQ(hq->layer, 3);
    // The local (0, 0, 1) doubles to (0, 0, 2), the quarter turn about y makes it (2, 0, 0), and
    // adding the parent's (1, 2, 3) gives (3, 2, 3).
    EXPECT_TRUE(near(desk->position(), {3, 2, 3}));  // parent turned 90 degrees and scaled by 2
    EXPECT_FALSE(desk->activeSelf());
    EXPECT_FALSE(probe("/HQ/Desk")->enabled());

    SceneProbe* p = probe("/HQ");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 4);
    // The file has the whole number 2, which a float field accepts; the reverse, 1.5 for an
    // integer field, is a fault.
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_EQ(p->label, "hq");
    EXPECT_EQ(p->size, glm::vec2(3, 4));
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->clip.name, "siren");
    // Compares pointers: the name in the file must lead to the same material object that the world
    // hands out for "brick".
    EXPECT_EQ(p->material.get(), world.material("brick"));
    // The car stands after HQ in the file, so references may point forward; they cannot be
    // resolved while objects are still being read one by one.
    EXPECT_EQ(p->target.get(), world.find("/Car"));
    EXPECT_EQ(p->peer.get(), probe("/Car"));
    ASSERT_EQ(p->stops.size(), 3u);
    EXPECT_FALSE(p->stops[1]);
    EXPECT_EQ(p->stops[2].get(), hq);
    // Here the file gives only the id "hq", and the field's own type selects the component. With
    // HQ's peer pointing back, this also covers a cycle of references.
    EXPECT_EQ(probe("/Car")->peer.get(), p);
    // File order; the inactive desk has not woken.
    EXPECT_EQ(notes, (std::vector<std::string>{"HQ awake, target Car", "Car awake, target none"}));
}

TEST_F(SceneFileTest, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
    ASSERT_EQ(load(R"({"objects": [
      {"name": "A", "components": [{"type": "SceneProbe", "target": "b", "peer": "b", "stops": ["b"]}]},
      {"id": "b", "name": "B", "components": [{"type": "SceneProbe"}]}]})"),
              std::vector<std::string>{});
    // Destroys at once, without a frame, so the references are read while their holder still lives
    // and their target is already gone.
    world.destroyImmediate(world.find("/B"));
    SceneProbe* a = probe("/A");
    EXPECT_FALSE(a->target);
    EXPECT_FALSE(a->peer);
    EXPECT_FALSE(a->stops[0]);
}

TEST_F(SceneFileTest, TemplatesAreKeptAndCopiedWithTheirOwnIds) {
    // The id "trail" is used twice on purpose, by a scene object and by a child inside the
    // template. This is no duplicate, because a template has its own set of ids, which is searched
    // before the scene's.
    ASSERT_EQ(load(R"({"objects": [
      {"id": "player", "name": "Player", "components": [{"type": "SceneProbe", "spawn": "bullet"}]},
      {"id": "trail", "name": "SceneTrail"}],
     "templates": [
      {"id": "bullet", "name": "Bullet", "scale": [2, 2, 2],
       "components": [{"type": "SceneProbe", "target": "trail", "peer": {"id": "player", "component": "SceneProbe"},
                       "spawn": "bullet"}],
       "children": [{"id": "trail", "name": "Trail", "components": [{"type": "SceneProbe", "target": "bullet"}]}]}]})"),
              std::vector<std::string>{});
    EXPECT_EQ(world.roots().size(), 2u);                                      // kept, not built
    EXPECT_EQ(notes, std::vector<std::string>{"Player awake, target none"});  // the checked copy never woke

    const Template* t = probe("/Player")->spawn.get();
    ASSERT_NE(t, nullptr);
    // The reference in the component and the library's lookup by id yield the same Template, so no
    // private copy is made per field.
    EXPECT_EQ(t, world.system<TemplateLibrary>().find("bullet"));
    GameObject* parent = world.createObject("Shots");
    // Raises the parent so that the position check below can tell world space from local space.
    parent->setLocalPosition({0, 10, 0});
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Position and rotation are meant in world space even with a parent given. Under a parent at
    // height 10, (1, 2, 3) has to become a local (1, -8, 3).
    GameObject* first = instantiate(world, *t, {1, 2, 3}, turn, parent);
    GameObject* second = instantiate(world, *t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_TRUE(near(first->position(), {1, 2, 3}));
    // A quarter turn about y carries the forward axis from (0, 0, 1) to (1, 0, 0).
    EXPECT_TRUE(near(first->forward(), {1, 0, 0}));
    // instantiate() is given no scale; the 2 comes from the template's own root.
    EXPECT_EQ(first->localScale(), glm::vec3(2.0f));
    // Two copies are checked side by side, because references wired into the template itself or
    // into the other copy could look right with only one.
    for (GameObject* copy : {first, second}) {
        SceneProbe* root = copy->getComponent<SceneProbe>();
        GameObject* trail = copy->find("Trail");
        EXPECT_EQ(root->target.get(), trail);  // its own child, not the scene's SceneTrail
        EXPECT_EQ(trail->getComponent<SceneProbe>()->target.get(), copy);
        // An id that the template does not define falls back to the scene, so all copies share the
        // one Player.
        EXPECT_EQ(root->peer.get(), probe("/Player"));
        // The template names itself as what to spawn. That is a reference to the template and not
        // a nested copy, so making a copy does not recurse.
        EXPECT_EQ(root->spawn.get(), t);
    }
    // Guards the index below: with fewer than two notes, the unsigned size() - 2 would wrap to a
    // huge number.
    ASSERT_GE(notes.size(), 2u);  // the copy wakes root first, with its references set
    EXPECT_EQ(notes[notes.size() - 2], "Bullet awake, target Trail");
    EXPECT_EQ(notes.back(), "Trail awake, target Bullet");
    // Establishes that nothing has been logged so far, so the line compared further down must come
    // from the late copy.
    EXPECT_TRUE(capture.logLines.empty());

    // A scene object the template names is gone: the copy is still made, without that reference.
    world.destroyImmediate(world.find("/Player"));
    // References to scene objects are looked up when the copy is made, which is why destroying
    // Player after the load still matters here.
    GameObject* late = instantiate(world, *t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->getComponent<SceneProbe>()->peer);
    EXPECT_EQ(late->getComponent<SceneProbe>()->target.get(), late->find("Trail"));
    EXPECT_EQ(capture.logLines,
              std::vector<std::string>{"template 'bullet': /Bullet: SceneProbe.peer: unknown id 'player'"});

    // A scene change drops the old scene's templates.
    world.setSceneLoader([](World&, int) { return true; }, 1);
    // The installed loader builds nothing and reports success, so whatever is found after the
    // frame would be left over from the old scene.
    world.loadScene(0);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(world.system<TemplateLibrary>().find("bullet"), nullptr);
    EXPECT_TRUE(world.roots().empty());
}

// A copy put back leaves the scene and comes back from the pool as it was made: its poses, a
// restarted animation, a body at rest; awake ran once, when it was made.
TEST_F(SceneFileTest, PooledCopiesComeBackAsTheyWereMade) {
    // The root has scale 2 while the animation's first key has scale 1, so the checks can tell the
    // animation's start from the template's stored scale.
    ASSERT_EQ(load(R"({"objects": [{"name": "Ground"}], "templates": [
      {"id": "spark", "name": "Spark", "scale": [2, 2, 2],
       "components": [{"type": "SceneProbe"}, {"type": "Rigidbody", "useGravity": false},
                      {"type": "Animation", "keys": [{"t": 0, "scale": [1, 1, 1]}, {"t": 1, "scale": [3, 3, 3]}]}],
       "children": [{"name": "Glow", "position": [0, 1, 0]}]}]})"),
              std::vector<std::string>{});
    const Template& t = *world.system<TemplateLibrary>().find("spark");
    TemplatePool& pool = world.system<TemplatePool>();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    GameObject* spark = pool.take(t, {1, 2, 3}, turn);
    ASSERT_TRUE(spark);
    EXPECT_EQ(world.roots().back().get(), spark);
    // Moves the animation off its first key, so a copy that merely resumed would show another
    // scale when it is taken again.
    world.frame(0.5);
    // This and the moved child below spoil the copy on purpose; the pool has to undo both before
    // handing it out again.
    spark->getComponent<Rigidbody>()->velocity = {5, 0, 0};
    spark->find("Glow")->setLocalPosition({9, 9, 9});
    // The delay counts in game time: after a frame of 0.2 the copy is still out, and the next 0.05
    // completes the 0.25.
    pool.putBack(spark, 0.25f);
    world.frame(0.2);
    EXPECT_TRUE(spark->activeInHierarchy());  // still out until its time
    world.frame(0.05);
    // The one root left is Ground. A kept copy is not among the roots, so walking the scene does
    // not meet it.
    EXPECT_EQ(world.roots().size(), 1u);  // out of the scene, kept
    EXPECT_FALSE(spark->activeInHierarchy());
    EXPECT_EQ(pool.kept(), 1u);

    GameObject* again = pool.take(t, {4, 5, 6}, glm::quat(1, 0, 0, 0));
    // The very same object returns. Pointers to a pooled copy therefore stay valid after putBack()
    // but may later mean another use of it.
    EXPECT_EQ(again, spark);
    EXPECT_EQ(world.roots().back().get(), again);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_TRUE(near(again->position(), {4, 5, 6}));
    // The identity rotation passed to this take() must replace the quarter turn of the first one.
    EXPECT_TRUE(near(again->forward(), {0, 0, 1}));
    EXPECT_EQ(again->localScale(), glm::vec3(1.0f));  // the animation's first key, from the start
    EXPECT_EQ(again->find("Glow")->localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(again->getComponent<Rigidbody>()->velocity, glm::vec3(0.0f));
    // Counted before the next take(), which makes a new copy and so wakes a second Spark.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Spark awake, target none"), 1);
    EXPECT_EQ(pool.take(t, {0, 0, 0}, glm::quat(1, 0, 0, 0)) == spark, false);  // none kept: a new one
    // The copy taken again and the new one; nothing is left in the pool at this point.
    EXPECT_EQ(pool.inUse(), 2u);

    // What the pool did not make is destroyed; a scene load takes the pool's copies with it.
    pool.putBack(world.find("/Ground"));
    // With this one kept and the other still out, the scene load below has to clear copies in both
    // states.
    pool.putBack(again);
    world.frame(0.01);
    EXPECT_FALSE(world.find("/Ground"));
    // A Ref reads empty once its object is destroyed, so it can show the end of a copy that is no
    // longer reachable through the scene.
    Ref<GameObject> kept(again);
    world.setSceneLoader([](World&, int) { return true; }, 1);
    world.loadScene(0);
    world.frame(0.01);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(pool.inUse() + pool.kept(), 0u);
}

TEST_F(SceneFileTest, BindingsOfEveryKindRun) {
    // The nine entries cover a fixed argument, the event's value, no argument, an object argument,
    // field writes and the three built-in engine calls. Those with an "arg" ignore what the event
    // passes.
    ASSERT_EQ(load(R"({"objects": [
      {"id": "panel", "name": "Panel"},
      {"id": "radio", "name": "Radio", "components": [{"type": "AudioSource", "clip": "beep", "playOnAwake": false}]},
      {"id": "a", "name": "A", "components": [{"type": "SceneProbe"}]},
      {"id": "b", "name": "B", "components": [{"type": "SceneProbe"}]},
      {"name": "Button", "components": [{"type": "SceneProbe", "onFire": [
        {"target": "a", "component": "SceneProbe", "method": "SetCount", "arg": 3},
        {"target": "b", "component": "SceneProbe", "method": "SetCount"},
        {"target": "b", "component": "SceneProbe", "method": "Ping"},
        {"target": "a", "component": "SceneProbe", "method": "Aim", "arg": "panel"},
        {"target": "a", "component": "SceneProbe", "field": "speed", "arg": 2.5},
        {"target": "b", "component": "SceneProbe", "field": "label"},
        {"target": "panel", "method": "GameObject.SetActive", "arg": false},
        {"target": "b", "component": "SceneProbe", "method": "Behaviour.enabled", "arg": false},
        {"target": "radio", "method": "AudioSource.Play"}]}]}]})"),
              std::vector<std::string>{});
    const std::vector<Binding>& calls = probe("/Button")->onFire;
    ASSERT_EQ(calls.size(), 9u);
    // A binding is written back with object paths where the file had ids: "a" becomes "/A", and
    // the argument "panel" becomes "/Panel".
    EXPECT_EQ(FieldTraits<Binding>::write(calls[3]).dump(),
              R"({"arg":"/Panel","component":"SceneProbe","method":"Aim","target":"/A"})");

    // The 7 reaches only entries without their own "arg" that can take a value: SetCount on B, and
    // the write to its label, where it does not fit.
    invokeAll(calls, Value{7.0f});
    // The fixed argument 3 wins over the event's 7.
    EXPECT_EQ(probe("/A")->count, 3);
    EXPECT_EQ(probe("/B")->count, 107);  // the event's value, then Ping ignores it
    EXPECT_EQ(probe("/A")->target.get(), world.find("/Panel"));
    EXPECT_EQ(probe("/A")->speed, 2.5f);
    EXPECT_EQ(probe("/B")->label, "");  // a float does not fit a string field: skipped
    EXPECT_FALSE(world.find("/Panel")->activeSelf());
    EXPECT_FALSE(probe("/B")->enabled());
    // The file sets playOnAwake to false, so only the binding can have started the sound.
    EXPECT_TRUE(world.find("/Radio")->getComponent<AudioSource>()->isPlaying());
    // Exactly one line: the entry that does not fit is skipped alone, and the entries after it
    // still run.
    EXPECT_EQ(capture.logLines,
              std::vector<std::string>{"binding SceneProbe.label: the value does not fit the field; call skipped"});

    // A target gone at run time is skipped with one line, however often the event fires.
    capture.logLines.clear();
    world.destroyImmediate(world.find("/A"));
    // The list belongs to Button, which is still alive; only the target of this entry is gone. The
    // binding remembers that it has reported, so the second call adds no line.
    calls[0].invoke();
    calls[0].invoke();
    EXPECT_EQ(capture.logLines,
              std::vector<std::string>{"binding SceneProbe.SetCount: target was destroyed; call skipped"});
}

// A single instance's copy removes itself when the instance survived the scene load: calls
// wired to the copy reach the survivor at the same path, and nothing else stands in.
TEST_F(SceneFileTest, BindingsToARemovedCopyReachTheSurvivorAtItsPlace) {
    // Made before the load and under the same name as an object in the file, so two roots share
    // the path /Keeper for a while.
    GameObject* survivor = world.createObject("Keeper");
    survivor->addComponent<SceneProbe>();
    // This flag is what qualifies an object to stand in for a destroyed target. The object created
    // later at /Gone lacks it and is passed over.
    survivor->dontDestroyOnLoad = true;
    ASSERT_EQ(load(R"({"objects": [
      {"id": "copy", "name": "Keeper", "components": [{"type": "SceneProbe"}]},
      {"id": "gone", "name": "Gone", "components": [{"type": "SceneProbe"}]},
      {"name": "Button", "components": [{"type": "SceneProbe", "onFire": [
        {"target": "copy", "component": "SceneProbe", "method": "SetCount", "arg": 5},
        {"target": "gone", "component": "SceneProbe", "method": "SetCount", "arg": 6}]}]}]})"),
              std::vector<std::string>{});
    const std::vector<Binding> calls = probe("/Button")->onFire;
    // Picked by index, because the path /Keeper fits both objects; the survivor is root 0 and the
    // loaded copy root 1.
    world.destroyImmediate(world.roots()[1].get());  // the copy, after the survivor
    GameObject* gone = world.find("/Gone");
    world.destroyImmediate(gone);
    GameObject* impostor = world.createObject("Gone");  // not kept across loads: no stand-in
    impostor->addComponent<SceneProbe>();
    invokeAll(calls);
    // The call arrived with its own argument 5, although the object it was wired to no longer
    // exists.
    EXPECT_EQ(survivor->getComponent<SceneProbe>()->count, 5);
    EXPECT_EQ(impostor->getComponent<SceneProbe>()->count, 0);
    // Only the /Gone call is reported. Reaching the survivor counts as a normal call and logs
    // nothing.
    EXPECT_EQ(capture.logLines,
              std::vector<std::string>{"binding SceneProbe.SetCount: target was destroyed; call skipped"});
}

// One faulty scene and a message it must produce. Adding a row to the table is enough to test
// another fault.
struct BadCase {
    // Pasted as raw text behind the "objects" key, so a row can finish the list and go on with
    // more keys, as in [], "templates": [...].
    const char* objects;  // the "objects" list, plus optional extra top-level keys
    const char* error;    // one of the errors, exactly
};

// The messages share one shape: the file, then the object's path or the template, then the
// component and field, then the fault. Entries of a list are numbered from 0.
const BadCase badCases[] = {
    {R"([{"name": "A", "colour": 1}])", "bad.json: /A: unknown key 'colour'"},
    {R"([{"id": "a"}])", "bad.json: objects[0]: expected an object with a \"name\" (string)"},
    {R"([{"name": "A", "children": [{"name": "B"}, 3]}])",
     "bad.json: /A: children[1]: expected an object with a \"name\" (string)"},
    {R"([{"name": "A", "layer": 40}])", "bad.json: /A: layer: layers go from 0 to 31, got 40"},
    {R"([{"name": "A", "position": [1, 2]}])", "bad.json: /A: position: expected [x, y, z], got array"},
    {R"([{"id": "x", "name": "A"}, {"name": "B", "children": [{"id": "x", "name": "C"}]}])",
     "bad.json: /B/C: id: duplicate id 'x' (also on /A)"},
    {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
     "bad.json: /A: components[0]: unknown component type 'Nope'"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "sped": 1}]}])",
     "bad.json: /A: SceneProbe.sped: unknown field"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "count": "3"}]}])",
     "bad.json: /A: SceneProbe.count: expected an integer, got string"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "enabled": 0}]}])",
     "bad.json: /A: SceneProbe.enabled: expected true or false"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "stops": [null, "ghost"]}]}])",
     "bad.json: /A: SceneProbe.stops: entry 1: unknown id 'ghost'"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "spawn": "nope"}]}])",
     "bad.json: /A: SceneProbe.spawn: unknown template 'nope'"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "peer": "b"}]}, {"id": "b", "name": "B"}])",
     "bad.json: /A: SceneProbe.peer: object 'B' has no SceneProbe component"},
    {R"([{"name": "A", "components": [{"type": "SceneProbe", "peer": {"id": "b", "component": "Nope"}}]}, {"id": "b", "name": "B"}])",
     "bad.json: /A: SceneProbe.peer: unknown component type 'Nope'"},
    {R"([{"name": "A", "components": [{"type": "SceneNeedy", "slots": [1, 2]}]}])",
     "bad.json: /A: SceneNeedy.anchor: missing required field (object)"},
    {R"([{"name": "A", "components": [{"type": "SceneNeedy", "anchor": null, "slots": [1, 2]}]}])",
     "bad.json: /A: SceneNeedy.anchor: required reference is null"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneNeedy", "anchor": "a", "slots": [1]}]}])",
     "bad.json: /A: SceneNeedy.slots: needs at least 2 entries, has 1"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneNeedy", "anchor": "a"}]}])",
     "bad.json: /A: SceneNeedy.slots: needs at least 2 entries, has 0"},
    {R"([{"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "menuRot", "component": "SceneProbe", "method": "Ping"}]}]}]}])",
     "bad.json: /Canvas/Play: SceneProbe.onFire: entry 0: unknown id 'menuRot'"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "component": "SceneProbe", "method": "Pong"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: SceneProbe has no method 'Pong'"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "component": "SceneProbe", "method": "SetCount", "arg": "x"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: arg: expected an integer, got string"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "component": "SceneProbe", "method": "Ping", "arg": 1}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: SceneProbe.Ping takes no \"arg\""},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "method": "GameObject.SetActive"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: GameObject.SetActive needs an \"arg\" (bool)"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "method": "GameObject.Hide"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: unknown engine call 'GameObject.Hide' (known: GameObject.SetActive, "
     "Behaviour.enabled, AudioSource.Play)"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "method": "AudioSource.Play"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: object '/A' has no AudioSource component"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "component": "SceneProbe", "field": "tint", "arg": 1}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: SceneProbe.tint (colour) cannot be set by a binding"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "component": "SceneNeedy", "method": "Ping"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: object '/A' has no SceneNeedy component"},
    {R"([{"id": "a", "name": "A", "components": [{"type": "SceneProbe",
         "onFire": [{"target": "a", "method": "Ping"}]}]}])",
     "bad.json: /A: SceneProbe.onFire: entry 0: 'Ping' needs a \"component\""},
    {R"([], "templates": [{"id": "bullet", "name": "Bullet", "components": [{"type": "SceneProbe", "target": "ghost"}]}])",
     "bad.json: template 'bullet': /Bullet: SceneProbe.target: unknown id 'ghost'"},
    // Fields that must agree with each other: a road graph's roads name pairs of its junctions.
    {R"([{"name": "A", "components": [{"type": "RoadGraph", "junctions": [[0, 0, 0], [9, 0, 0]], "roads": [0, 1, 1]}]}])",
     "bad.json: /A: RoadGraph.roads: 3 junction numbers, not pairs"},
    {R"([{"name": "A", "components": [{"type": "RoadGraph", "junctions": [[0, 0, 0], [9, 0, 0]], "roads": [0, 2]}]}])",
     "bad.json: /A: RoadGraph.roads: entry 1 names junction 2 of 2"},
    {R"([{"name": "A", "components": [{"type": "RoadGraph", "junctions": [[0, 0, 0], [9, 0, 0]], "roads": [1, 1]}]}])",
     "bad.json: /A: RoadGraph.roads: road 0 joins junction 1 to itself"},
    {R"([], "templates": [{"name": "Bullet"}])", "bad.json: templates[0]: a template needs an \"id\" (string)"},
    {R"([], "templates": [{"id": "t", "name": "A"}, {"id": "t", "name": "B"}])",
     "bad.json: templates[1]: duplicate template id 't'"},
    {R"([], "objets": [])", "bad.json: scene: unknown key 'objets'"},
    {R"({})", "bad.json: scene: objects: expected an array"},
};

TEST_F(SceneFileTest, BadFilesDoNotLoadAndSayWhere) {
    for (const BadCase& c : badCases) {
        // Prints the row's expected message with any failure, since all rows run through the same
        // lines.
        SCOPED_TRACE(c.error);
        notes.clear();
        // The row [] becomes {"objects": []}. The last row puts an object where the list belongs,
        // so the extra entry below is appended only if the value really is an array.
        nlohmann::json doc = nlohmann::json::parse(std::string(R"({"objects": )") + c.objects + "}");
        // A sound object in the same file must neither stay nor wake.
        if (doc["objects"].is_array())
            doc["objects"].push_back(
                nlohmann::json::parse(R"({"name": "Fine", "components": [{"type": "SceneProbe"}]})"));
        const std::vector<std::string> errors = loadScene(world, doc, "bad.json");
        // Searches the list instead of comparing it whole, because a row's fault may bring others
        // with it.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end()) << ::testing::PrintToString(errors);
        // A load is all or nothing: one fault keeps out the sound object too. This also leaves the
        // world empty for the next row.
        EXPECT_TRUE(world.roots().empty());
        EXPECT_TRUE(notes.empty());
    }
}

TEST_F(SceneFileTest, EveryFaultOfAFileIsReported) {
    const auto errors = load(R"({"objects": [
      {"name": "A", "components": [{"type": "SceneProbe", "count": 1.5, "flag": 1}]},
      {"name": "B", "size": 2, "components": [{"type": "Nope"}]}]})");
    // B's faults come before A's although A is first in the file. Unknown keys and component types
    // are reported ahead of the field values, and within each group the order is that of the file.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "test.json: /B: unknown key 'size'",
                          "test.json: /B: components[0]: unknown component type 'Nope'",
                          "test.json: /A: SceneProbe.count: expected an integer, got 1.5",
                          "test.json: /A: SceneProbe.flag: expected true or false, got number",
                      }));
}

TEST_F(SceneFileTest, BadJsonGivesLineAndColumn) {
    const auto errors = load("{\"objects\": [\n  {\"name\": \"A\",}\n]}", "menu.json");
    ASSERT_EQ(errors.size(), 1u);
    // rfind(text, 0) == 0 means "starts with". Column 16 is the brace after the stray comma in the
    // second line; the wording after the position is left open.
    EXPECT_EQ(errors[0].rfind("menu.json: parse error at line 2, column 16: ", 0), 0u) << errors[0];
}

TEST_F(SceneFileTest, NumbersBeyondDoubleRangeAreFaultsOfTheFile) {
    // A double ends near 1.8e308, so none of these can be held. They must come back as an error in
    // the returned list and not as an exception or an infinity.
    for (const char* number : {"1e400", "-1e400", "1e999999999999"}) {
        SCOPED_TRACE(number);
        const auto errors =
            load(std::string(R"({"objects": [{"name": "Cam", "position": [0, )") + number + "]}]}", "menu.json");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("menu.json: ", 0), 0u) << errors[0];
        // The message has to show the number as it is written in the file, so that the author can
        // search for it.
        EXPECT_NE(errors[0].find(number), std::string::npos) << errors[0];
        EXPECT_TRUE(world.roots().empty());
    }
}

// A vector is numbers of float range, as a float field is: one beyond it would put a NaN
// where the object or its collider stands.
TEST_F(SceneFileTest, VectorsBeyondFloatRangeAreFaultsOfTheirField) {
    // These numbers fit a double but not a float, whose largest value is about 3.4028235e38. They
    // therefore parse, and the fault is found only when the field is read; 3.5e38 lies just past
    // the limit.
    const struct {
        const char* object;  // the object, with 1e39 in one vector
        // Without the file name, which the loop puts in front. The number appears as printed from
        // the parsed value, so 1e39 in the file reads 1e+39 here.
        const char* error;
    } cases[] = {
        {R"("position": [0, 1e39, 0])", "/A: position: 1e+39 is out of range for a float"},
        {R"("rotation": [-1e39, 0, 0])", "/A: rotation: -1e+39 is out of range for a float"},
        {R"("scale": [1, 1, 3.5e38])", "/A: scale: 3.5e+38 is out of range for a float"},
        {R"("components": [{"type": "BoxCollider", "size": [1e39, 1, 1]}])",
         "/A: BoxCollider.size: 1e+39 is out of range for a float"},
        {R"("components": [{"type": "BoxCollider", "center": [0, 0, -1e39]}])",
         "/A: BoxCollider.center: -1e+39 is out of range for a float"},
        {R"("components": [{"type": "RectTransform", "pos": [1e39, 0]}])",
         "/A: RectTransform.pos: 1e+39 is out of range for a float"},
        {R"("components": [{"type": "RectTransform", "anchorMin": [0, 1e39]}])",
         "/A: RectTransform.anchorMin: 1e+39 is out of range for a float"},
        {R"("components": [{"type": "Spin", "axis": [0, 1e39, 0]}])",
         "/A: Spin.axis: 1e+39 is out of range for a float"},
        {R"("components": [{"type": "SceneProbe", "tint": [1e39, 0, 0]}])",
         "/A: SceneProbe.tint: 1e+39 is out of range for a float"},
    };
    // Needed before the loop, or the rows that use these components would fail as unknown types
    // instead of on their numbers.
    typeOf<BoxCollider>();
    typeOf<RectTransform>();
    typeOf<Spin>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const auto errors = load(std::string(R"({"objects": [{"name": "A", )") + c.object + "}]}", "edge.json");
        // The whole list is compared: one number out of range yields one fault, with no follow-up
        // errors.
        EXPECT_EQ(errors, std::vector<std::string>{std::string("edge.json: ") + c.error});
        EXPECT_TRUE(world.roots().empty());
    }
    // The largest float is still one.
    EXPECT_TRUE(load(R"({"objects": [{"name": "A", "position": [3.4028234e38, 0, -3.4028234e38]}]})").empty());
}

// `levels` objects, each the only child of the one before.
std::string nested(int levels) {
    // The first loop opens the objects and the second closes them from the inside out. nested(2)
    // gives {"objects": [{"name": "L0", "children": [{"name": "L1"}]}]}.
    std::string text = "{\"objects\": [";
    for (int i = 0; i < levels; ++i)
        text += (i ? ", \"children\": [" : "") + std::string("{\"name\": \"L") + std::to_string(i) + "\"";
    // Closing an object also closes the "children" list around it, except for the last one, L0,
    // which sits in the "objects" list that the return closes.
    for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
    return text + "]}";
}

TEST_F(SceneFileTest, DeepNestingIsAFaultNotACrash) {
    // Exactly 100 levels is still allowed; the limit is on going deeper.
    EXPECT_TRUE(load(nested(100)).empty());
    EXPECT_EQ(world.roots().size(), 1u);
    // Clears the world, so the emptiness check after the failed load speaks for that load alone.
    world.destroyImmediate(world.roots()[0].get());

    // 150 objects make about 300 nested brackets, well under the text's limit of 800. The text
    // therefore parses, and it is the limit on children that answers, with a single fault.
    const auto tooDeep = load(nested(150));
    ASSERT_EQ(tooDeep.size(), 1u) << ::testing::PrintToString(tooDeep);
    EXPECT_NE(tooDeep[0].find("children: nested deeper than 100 levels"), std::string::npos) << tooDeep[0];
    EXPECT_TRUE(world.roots().empty());

    // Brackets in a text are not nesting.
    const std::string brackets = std::string(900, '[') + std::string(900, '{');
    // The 1800 brackets would break the limit of 800 if they were counted. The escaped quote
    // before the last ] checks that a string is not taken as ended there, which would let that
    // bracket count as nesting.
    EXPECT_TRUE(load(R"({"objects": [{"name": ")" + brackets + R"(\"]"}]})").empty());
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name, brackets + "\"]");
    world.destroyImmediate(world.roots()[0].get());

    // Far deeper than any stack would take, as children or as bare arrays.
    for (const std::string& text :
         {nested(20000), R"({"objects": )" + std::string(200000, '[') + std::string(200000, ']') + "}"}) {
        // Both texts must be turned down before anything recurses over them, since recursion this
        // deep would overflow the stack.
        const auto errors = load(text, "deep.json");
        ASSERT_EQ(errors.size(), 1u);
        // The same message for nested children and bare arrays: this limit counts brackets in the
        // text, so it knows no object path to report.
        EXPECT_EQ(errors[0], "deep.json: nested deeper than 800 levels");
    }
}

TEST_F(SceneFileTest, CheckingLeavesNothingAndWakesNothing) {
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe"}]}],
                                               "templates": [{"id": "t", "name": "T"}]})");
    // Takes the same world as a load would, yet neither objects nor templates may remain in it
    // afterwards.
    EXPECT_TRUE(checkScene(world, doc, "ok.json").empty());
    EXPECT_TRUE(world.roots().empty());
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(world.system<TemplateLibrary>().find("t"), nullptr);
}

// ---- The content folder ------------------------------------------------------------------

struct SceneLibraryTest : SceneFileTest {
    // Root of a content folder on disk; the scene files go into its "scenes" subfolder. The name
    // includes the running test's, so the tests of this fixture do not share files.
    std::filesystem::path dir;
    void SetUp() override {
        // The override replaces the base version, so it has to be called by hand, or the journal
        // and the component types would not be set up.
        SceneFileTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("precinct-scenes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left behind if it ended before TearDown; a stale
        // scene file would change the counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SceneFileTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a SceneLibrary reads the folder. An existing file of that name is overwritten.
    void write(const char* name, const std::string& text) { std::ofstream(dir / "scenes" / name) << text; }
};

TEST_F(SceneLibraryTest, LoadsScenesByBuildIndex) {
    // By name menu.json sorts before splash.json, but its index is the higher one, so taking files
    // in name order would give the wrong scene.
    write("menu.json", R"({"name": "menu", "buildIndex": 1, "objects": [{"name": "Menu"}]})");
    write("splash.json", R"({"name": "splash", "buildIndex": 0, "objects": [{"name": "Logo"}]})");
    // Only scene files count: this one must cause neither a problem nor a higher scene count.
    write("notes.txt", "not a scene");
    // Build the library after the files are written: the folder is read here, and problems() can
    // be asked straight away.
    SceneLibrary scenes(dir);
    EXPECT_TRUE(scenes.problems().empty());
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.fileName(1), "menu.json");
    EXPECT_TRUE(scenes.checkAll().empty());

    World game;
    // Gives the world its loader and its scene count in one step; from then on loadScene() takes
    // build indices from the folder.
    scenes.install(game);
    EXPECT_EQ(game.sceneCount(), 2);
    game.loadScene(0);
    game.frame(1.0 / 60.0);
    EXPECT_TRUE(game.find("/Logo"));
    game.loadScene(1);
    game.frame(1.0 / 60.0);
    EXPECT_FALSE(game.find("/Logo"));
    EXPECT_TRUE(game.find("/Menu"));
    // An index that no scene has makes load() return false.
    EXPECT_FALSE(scenes.load(game, 5));
}

TEST_F(SceneLibraryTest, ReportsFolderAndFileProblems) {
    // Five files with different faults: a and b claim the same index, c does not parse, d leaves a
    // gap below 3, and e has no index.
    write("a.json", R"({"buildIndex": 0, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    write("b.json", R"({"buildIndex": 0, "objects": []})");
    write("c.json", "{\"buildIndex\": 1,\n \"objects\": [}");
    write("d.json", R"({"buildIndex": 3, "objects": []})");
    write("e.json", R"({"objects": []})");
    SceneLibrary scenes(dir);
    // The highest index plus one, 3 + 1, and not the number of files, which is five.
    EXPECT_EQ(scenes.sceneCount(), 4);
    const auto all = scenes.checkAll();
    // Folder problems come first, file by file in name order and then the missing indices. Faults
    // inside the scenes follow.
    ASSERT_EQ(all.size(), 6u) << ::testing::PrintToString(all);
    // The first file by name keeps the index, and the later one is reported. That is why a.json is
    // still checked for content below.
    EXPECT_EQ(all[0], "b.json: buildIndex 0 is also used by a.json");
    EXPECT_EQ(all[1].rfind("c.json: parse error at line 2, column 14: ", 0), 0u) << all[1];
    EXPECT_EQ(all[2], "e.json: needs a \"buildIndex\" (a whole number from 0)");
    // c.json does ask for index 1, but a file that cannot be parsed supplies no scene, so the
    // index counts as missing as well.
    EXPECT_EQ(all[3], "scenes: no scene has buildIndex 1");
    EXPECT_EQ(all[4], "scenes: no scene has buildIndex 2");
    EXPECT_EQ(all[5], "a.json: /A: components[0]: unknown component type 'Nope'");

    // A game that loads build indices 0 to 2 needs all three, however many the folder has.
    std::filesystem::remove_all(dir / "scenes");
    std::filesystem::create_directories(dir / "scenes");
    write("splash.json", R"({"buildIndex": 0, "objects": []})");
    write("menu.json", R"({"buildIndex": 1, "objects": []})");
    // Each check builds a new library, because the folder's content has changed since the last one
    // was made.
    EXPECT_TRUE(SceneLibrary(dir).checkAll().empty());
    EXPECT_EQ(SceneLibrary(dir, 3).checkAll(), std::vector<std::string>{"scenes: no scene has buildIndex 2"});
    std::filesystem::remove_all(dir / "scenes");
    std::filesystem::create_directories(dir / "scenes");
    // An existing but empty folder: with three scenes required, that gives three problems.
    EXPECT_EQ(SceneLibrary(dir, 3).checkAll().size(), 3u);

    // A folder that is not there is reported through problems() like other faults, so the
    // constructor can be called without checking the path first.
    SceneLibrary missing(dir / "nowhere");
    ASSERT_EQ(missing.problems().size(), 1u);
    EXPECT_EQ(missing.problems()[0], (dir / "nowhere" / "scenes").string() + ": scene folder not found");
}

}  // namespace
