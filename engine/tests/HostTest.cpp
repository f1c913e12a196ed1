// The host seam: boot on a content folder, frames, snapshots, requests and their outcomes,
// and scripted runs that record and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/host/Recording.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/media/Audio.h"
#include "engine/media/Renderers.h"
#include "engine/scene/LevelStart.h"
#include "engine/store/SqliteBackend.h"
#include "engine/tests/LogCapture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Asks the shell for things when its button is clicked, and logs what it hears back and
// every change of the input it reads, so a log shows the whole run.
class HostProbe : public Behaviour {
public:
    ENGINE_TYPE(HostProbe)
    static void describe(Describe<HostProbe>& d) {
        // Registering the field by name is what lets a script read it with "expect field Probe
        // HostProbe clicks 1" and what puts its value into the state hash.
        ENGINE_FIELD(d, clicks);
        // The button's onClick in the scene text and Host::callMethod both reach Go by this
        // registered name, so renaming it means changing the scene text and the tests too.
        ENGINE_METHOD(d, Go);
    }
    int32_t clicks = 0;

    // Writes one stored setting, so tests have a value that came from the game and not from the
    // shell, and hooks the callbacks through which outcomes show up in the log.
    void start() override {
        world().store().setInt("probe_started", 1);
        world().system<Device>().onVideoDone = [] { log("probe: video done"); };
        world().system<AdService>().onRewardedCompleted([] { log("probe: reward"); });
    }
    // Makes one request of each kind in a single call. The snapshot test compares the device
    // requests in this order, URL before video, and finds the ad request in a list of its own.
    void Go() {
        ++clicks;
        log("probe: go " + std::to_string(clicks));
        world().system<Device>().openURL("https://example.org/more");
        world().system<Device>().playVideo("intro.mp4", false);
        world().system<AdService>().showRewardedVideo();
    }
    void update() override {
        const Input& in = world().input();
        // Both results are used without a check, so a scene that holds a HostProbe must also hold
        // an object named "Stick" with a Joystick on it.
        const Joystick* stick = world().find("Stick")->getComponent<Joystick>();
        // std::to_string prints floats with six decimals, which is why the expected lines read
        // "throttle=0.000000 stick=1.000000,0.000000".
        const std::string now = "W=" + std::to_string(in.key("W")) +
                                " throttle=" + std::to_string(in.control("throttle")) +
                                " stick=" + std::to_string(stick->value().x) + "," + std::to_string(stick->value().y);
        // Logs a change and not a frame, so a line's time is the frame at which the input was
        // first seen to differ. last_ starts empty, so the first update logs the resting state.
        if (now != last_) log("probe: " + now);
        last_ = now;
    }

private:
    std::string last_;
};

// The scene most tests boot. Many expected values depend on it: the object order gives the order
// of paths in the snapshot, the id "probe" is what the button's onClick targets, "Hidden" must
// start inactive, and "Go" lies in the middle of the screen, where presses at (640, 360) land.
// Changing an object here means checking those tests.
constexpr const char* kStartScene = R"({"name": "start", "buildIndex": 0, "objects": [
  {"name": "Camera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "fieldOfView": 50}, {"type": "AudioListener"}]},
  {"name": "Box", "position": [1, 2, 3],
   "components": [{"type": "MeshRenderer", "shape": "sphere", "size": [2, 2, 2], "colour": [1, 0, 0], "label": "hello",
                   "model": "car_police"}]},
  {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
  {"name": "Sun", "position": [0, 10, 0], "components": [
    {"type": "Light", "lightType": "point", "colour": [1, 0.5, 0, 1], "intensity": 2, "range": 7},
    {"type": "RenderSettings", "skybox": "sky_test"}]},
  {"name": "Sparks", "position": [4, 0, 0],
   "components": [{"type": "ParticleSystem", "rate": 60, "speed": 6, "range": 10, "size": 0.5}]},
  {"id": "probe", "name": "Probe",
   "components": [{"type": "HostProbe"}, {"type": "AudioSource", "clip": "theme", "loop": true, "volume": 0.5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "components": [
      {"type": "RectTransform", "pos": [0, 0], "size": [200, 100]},
      {"type": "Image", "sprite": "button"},
      {"type": "Button", "onClick": [{"target": "probe", "component": "HostProbe", "method": "Go"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go!"}]}]},
    {"name": "Stick", "components": [
      {"type": "RectTransform", "pos": [-500, -250], "size": [160, 160]},
      {"type": "Joystick", "radius": 50}]}
  ]}
]})";

// Takes index 1 so that the two files number the scenes 0 and 1 without a gap, which a boot
// insists on. It has no probe, so a run in this scene logs nothing from one.
constexpr const char* kOtherScene = R"({"name": "other", "buildIndex": 1, "objects": [{"name": "Empty"}]})";

// Gives a test its own content folder with two valid scenes, a log capture and settings that keep
// the store in memory. Tests that need other content overwrite a scene file before they boot.
struct HostTest : ::testing::Test {
    fs::path dir;
    // Kept leaves the time and frame number at the front of a line, as in "0.050 3 probe: reward",
    // so tests can check when something happened as well as that it did.
    test::LogCapture capture{test::LogCapture::Clock::Kept};
    // Counts calls of the openStore function from settings(), so a test can tell that a refused
    // boot stopped before it reached the store.
    int storeOpened = 0;

    // The scene text names the probe just by the string "HostProbe", so its type is touched here
    // once, before the first test boots a host.
    static void SetUpTestSuite() { typeOf<HostProbe>(); }
    // Also called by hand inside BadContentFailsBootWithoutOpeningTheStore to put the valid scenes
    // back between cases, so it must stay repeatable.
    void SetUp() override {
        // The test's name is part of the path, so tests with different names do not overwrite each
        // other's scenes.
        dir = fs::temp_directory_path() /
              ("precinct-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a folder that does not exist is
        // not an error here.
        fs::remove_all(dir);
        writeScene("start.json", kStartScene);
        writeScene("other.json", kOtherScene);
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeScene(const std::string& file, const std::string& text) {
        fs::create_directories(dir / "scenes");
        // Opening the stream truncates an existing file, so a second write replaces the scene. The
        // temporary closes at the end of the statement, so the text is written out before a boot
        // reads it.
        std::ofstream(dir / "scenes" / file) << text;
    }
    // The settings hold a lambda that captures this fixture, so they must not outlive it. A boot
    // that opens the store gets a new, empty one, and nothing saved by one host reaches the next.
    HostSettings settings(bool record = false) {
        HostSettings s;
        s.contentDir = dir.string();
        s.openStore = [this] {
            ++storeOpened;
            return std::make_unique<Store>(makeMemoryBackend());
        };
        s.recordInputs = record;
        return s;
    }
    // The log of a scripted run of `frames` frames.
    std::vector<std::string> run(const std::string& text, uint64_t frames, std::string* recording = nullptr) {
        // Starts from an empty log, so that two runs within one test can be compared line by line.
        capture.logLines.clear();
        Host host;
        // Inputs are recorded just when the caller passed somewhere to put them. The checks in
        // this function are EXPECT and not ASSERT because gtest's fatal checks need a function
        // that returns void.
        EXPECT_TRUE(host.boot(settings(recording != nullptr)));
        std::vector<std::string> errors;
        ScriptPlayer player(host, script::parse(text, "test", errors), "test");
        EXPECT_TRUE(errors.empty());
        runHeadless(host, player, frames);
        // Turns the recorded inputs back into script text, which can be handed to run() again. The
        // fixed step goes along because the script gives times in seconds while a run advances in
        // frames.
        if (recording) *recording = scriptText(scriptOf(host.recordedInputs(), host.fixedStep()), {"replay"});
        return capture.logLines;
    }
};

TEST_F(HostTest, SnapshotHoldsWhatTheShellDraws) {
    Host host;
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty error list after a good boot.
    ASSERT_TRUE(host.boot(settings())) << host.errors().front();
    // The boot alone does not load the scene; the first frame does, so the snapshot is read after
    // it.
    host.frame();
    const Snapshot& s = host.snapshot();
    EXPECT_EQ(s.frame, 1u);
    EXPECT_EQ(s.scene, 0);

    ASSERT_EQ(s.renderables.size(), 1u);  // the inactive one is not drawn
    const Snapshot::Renderable& box = s.renderables[0];
    EXPECT_EQ(box.path, "/Box");
    EXPECT_EQ(box.shape, Shape::Sphere);
    // glm matrices are stored by column, so index 3 is the translation, with 1 as its last
    // component.
    EXPECT_EQ(box.world[3], glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(box.size, glm::vec3(2.0f));
    // The scene gives three numbers for the colour; the missing alpha comes out as 1.
    EXPECT_EQ(box.colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(box.label, "hello");
    EXPECT_EQ(box.model, "car_police");

    EXPECT_TRUE(s.camera.present);
    EXPECT_EQ(s.camera.position, glm::vec3(0, 1, -10));
    EXPECT_FLOAT_EQ(s.camera.fieldOfView, 50.0f);

    std::vector<std::string> paths;
    for (const auto& w : s.widgets) paths.push_back(w.path);
    // Widgets come parent first and then children, in scene order. The checks by index below rely
    // on that order.
    EXPECT_EQ(paths, (std::vector<std::string>{"/Canvas/Go", "/Canvas/Go/Label", "/Canvas/Stick"}));
    EXPECT_EQ(s.widgets[0].sprite, "button");
    // The button is centred at (640, 360) and is 200 by 100, so it reaches 100 to either side and
    // 50 up and down: 540 to 740 and 310 to 410.
    EXPECT_EQ(s.widgets[0].rect, (Rect{{540, 310}, {740, 410}}));
    EXPECT_EQ(s.widgets[1].text, "Go!");
    EXPECT_EQ(s.widgets[2].kind, WidgetView::Kind::Joystick);

    ASSERT_EQ(s.sounds.size(), 1u);
    EXPECT_EQ(s.sounds[0].clip, "theme");
    EXPECT_TRUE(s.sounds[0].loop);
    EXPECT_FLOAT_EQ(s.sounds[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(s.listenerVolume, 1.0f);

    ASSERT_EQ(s.lights.size(), 1u);
    EXPECT_EQ(s.lights[0].type, LightType::Point);
    EXPECT_EQ(s.lights[0].colour, glm::vec4(1, 0.5, 0, 1));
    EXPECT_FLOAT_EQ(s.lights[0].intensity, 2.0f);
    EXPECT_FLOAT_EQ(s.lights[0].range, 7.0f);
    EXPECT_EQ(s.lights[0].position, glm::vec3(0, 10, 0));
    EXPECT_TRUE(s.sky.present);
    EXPECT_EQ(s.sky.name, "sky_test");

    // One particle a frame, each flying forward (+Z) at 6 units a second.
    for (int i = 0; i < 4; ++i) host.frame();
    ASSERT_EQ(host.snapshot().particles.size(), 1u);
    const Snapshot::Particles& sparks = host.snapshot().particles[0];
    EXPECT_EQ(sparks.path, "/Sparks");
    EXPECT_FLOAT_EQ(sparks.size, 0.5f);
    // A lower bound and not an exact count: five frames have run by now, and the test does not
    // depend on whether the very first one already emitted.
    ASSERT_GE(sparks.points.size(), 4u);
    // Flight is along Z, so x stays at the emitter's own 4.
    EXPECT_FLOAT_EQ(sparks.points[0].x, 4.0f);
    EXPECT_GT(sparks.points[0].z, sparks.points.back().z);  // the oldest has flown farthest
}

// The snapshot reuses last frame's elements and strings: each path must still be the
// object's as it is now, after renames, moves and objects coming and going in between.
// A shell's start options reach the game as settings of this run only.
TEST_F(HostTest, RunValuesReadAsSettingsWithoutBeingSaved) {
    Host host;
    HostSettings s = settings();
    s.runValues["Selected_level"] = int32_t(9);
    ASSERT_TRUE(host.boot(std::move(s))) << host.errors().front();
    // The fallback passed here is 1, so reading 9 shows that the value came from runValues and not
    // from the default.
    EXPECT_EQ(HostTesting::world(host).store().getInt("Selected_level", 1), 9);
}

// A shell asks for a level by number; the scene and the key are the game's to name.
TEST_F(HostTest, AStartLevelOpensTheDeclaredSceneWithItsKeyHeldForTheRun) {
    // The declaration is shared by the whole process and not owned by a host, so the test keeps
    // the old one and puts it back at the end for the tests that follow.
    std::optional<LevelStart> before = declaredLevelStart();
    // The parts are the settings key, the build index of the scene to open and the levels root.
    // With startLevel 4 the host should open scene 1, not scene 0, and read 4 under "probe_level".
    declareLevelStart(LevelStart{"probe_level", 1, ""});
    Host host;
    HostSettings s = settings();
    s.startLevel = 4;
    ASSERT_TRUE(host.boot(std::move(s))) << host.errors().front();
    host.frame();
    EXPECT_EQ(host.snapshot().scene, 1);
    EXPECT_EQ(HostTesting::world(host).store().getInt("probe_level", 0), 4);

    declareLevelStart(std::nullopt);
    Host undeclared;
    // The first boot took the settings by move, so they are built again and not reused.
    s = settings();
    s.startLevel = 4;
    EXPECT_FALSE(undeclared.boot(std::move(s)));
    ASSERT_FALSE(undeclared.errors().empty());
    EXPECT_EQ(undeclared.errors().back(), "host: the game declares no way to start at a level");
    // The one opening belongs to the first host. The second boot is refused before it asks for a
    // store.
    EXPECT_EQ(storeOpened, 1);
    declareLevelStart(std::move(before));
}

// The number of levels is the content's: the children of the declared levels root, less the
// first, found at any depth; nothing declared, no such root or no such scene counts none.
TEST_F(HostTest, LevelCountComesFromTheDeclaredLevelsRoot) {
    // Index 2 continues after the two scenes from SetUp. "Levels" sits below "World" to show that
    // the root is found under a parent, and its three children less the first give a count of 2.
    writeScene("play.json", R"({"name": "play", "buildIndex": 2, "objects": [
      {"name": "World", "children": [
        {"name": "Levels", "id": "levels", "children": [{"name": "None"}, {"name": "L1"}, {"name": "L2"}]}]},
      {"name": "Empty", "id": "empty"}]})");
    std::optional<LevelStart> before = declaredLevelStart();
    struct Case {
        std::optional<LevelStart> start;
        int levels;
    };
    // The cases in order: a root with children, a root without children (0 and not -1), an id that
    // no object has, a scene that lacks the root, a scene index that does not exist, and nothing
    // declared at all.
    const Case cases[] = {
        {LevelStart{"probe_level", 2, "levels"}, 2},  {LevelStart{"probe_level", 2, "empty"}, 0},
        {LevelStart{"probe_level", 2, "nowhere"}, 0}, {LevelStart{"probe_level", 0, "levels"}, 0},
        {LevelStart{"probe_level", 7, "levels"}, 0},  {std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start ? c.start->levelsRoot + " in scene " + std::to_string(c.start->scene) : "none");
        declareLevelStart(c.start);
        // The static form reads the content folder without a boot; the member form below must
        // agree with it once a host has booted on the same folder.
        EXPECT_EQ(Host::levelCount(dir.string()), c.levels);
        Host host;
        ASSERT_TRUE(host.boot(settings())) << host.errors().front();
        EXPECT_EQ(host.levelCount(), c.levels);
        // levelScene repeats the declaration without checking it against the content: it gives 7
        // even though there is no scene 7, and -1 when nothing is declared.
        EXPECT_EQ(Host::levelScene(), c.start ? c.start->scene : -1);
    }
    declareLevelStart(std::move(before));
    EXPECT_EQ(Host().levelCount(), 0);  // before a boot
}

// The queries a shell reads beside the snapshot: copies, found by path or name, and only the
// solids that stay where they are.
TEST_F(HostTest, QueriesCopyWhatAPlayerSeesOfObjectsWidgetsAndWalls) {
    // Replaces the usual start scene. There is no HostProbe in it, so it needs no "Stick". Of the
    // four colliders, each of the last three has a different reason not to count as a fixed wall.
    writeScene("start.json", R"({"name": "start", "buildIndex": 0, "objects": [
      {"name": "Wall", "position": [10, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]},
      {"name": "Zone", "position": [0, 0, 5],
       "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
      {"name": "Cart", "position": [0, 0, -5],
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Off", "active": false, "components": [{"type": "BoxCollider"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform", "pos": [0, 0], "size": [200, 100]},
                                      {"type": "Image", "sprite": "button"}, {"type": "Button"}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go!"}]}]}]}
    ]})");
    Host host;
    EXPECT_FALSE(host.object("Wall")) << "nothing before the boot";
    ASSERT_TRUE(host.boot(settings())) << host.errors().front();
    // Boot leaves the start scene pending and the first frame loads it, so the flag flips across
    // that one call.
    EXPECT_TRUE(host.sceneLoading());
    host.frame();
    EXPECT_FALSE(host.sceneLoading());

    const auto wall = host.object("/Wall");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->path, "/Wall");
    EXPECT_EQ(wall->position, glm::vec3(10, 1, 0));
    ASSERT_TRUE(wall->hasBounds);
    // The centre (10, 1, 0) less half the size (2, 1, 0.5) gives (8, 0, -0.5); adding it gives the
    // maximum in the next check.
    EXPECT_EQ(wall->boundsMin, glm::vec3(8, 0, -0.5f));
    EXPECT_EQ(wall->boundsMax, glm::vec3(12, 2, 0.5f));
    const auto label = host.object("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->path, "/Canvas/Go/Label");
    EXPECT_EQ(label->text, "Go!");
    // The label has no RectTransform in the scene text and still reports the middle of the button
    // it belongs to.
    EXPECT_EQ(label->center, glm::vec2(640, 360)) << "where a finger would press it";
    EXPECT_FALSE(wall->text);
    EXPECT_FALSE(wall->heard) << "no sound source";
    // A bare name such as "Label" is looked for at any depth, but a leading slash makes it a full
    // path, and this object lies under /Canvas/Go.
    EXPECT_FALSE(host.object("/Label")) << "a path starts at a root";
    const auto off = host.object("Off");
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->active);
    const auto zone = host.object("Zone");
    ASSERT_TRUE(zone && zone->hasBounds);
    EXPECT_EQ(zone->boundsMin, glm::vec3(-1, -1, 4)) << "a trigger's volume is what its bounds show";

    const auto solids = host.solids();
    ASSERT_EQ(solids.size(), 1u) << "no trigger, no body that moves, nothing inactive";
    EXPECT_EQ(solids[0].path, "/Wall");

    // The button takes a press on its label; beside it, nothing does.
    EXPECT_EQ(host.widgetAt({640, 360}), "/Canvas/Go");
    EXPECT_EQ(host.widgetAt({10, 10}), "");
    HostTesting::world(host).find("Go")->setActive(false);
    // No frame runs between hiding the button and this query, so widgetAt answers from the objects
    // as they are now and not from the last snapshot.
    EXPECT_EQ(host.widgetAt({640, 360}), "");
}

// The debug call runs a registered method by name, and the stored settings are a copy that
// includes what is held for the run.
TEST_F(HostTest, DebugCallsAndStoredSettingsGoThroughTheHost) {
    Host host;
    HostSettings s = settings();
    s.runValues["held"] = int32_t(7);
    ASSERT_TRUE(host.boot(std::move(s))) << host.errors().front();
    // The probe exists and has started after this frame. Without it there would be no object to
    // call and no "probe_started" to find.
    host.frame();
    EXPECT_TRUE(host.callMethod("/Probe", "HostProbe", "Go"));
    EXPECT_FALSE(host.callMethod("/Probe", "HostProbe", "NoSuchMethod"));
    EXPECT_FALSE(host.callMethod("/Probe", "Camera", "Go")) << "no such component there";
    EXPECT_FALSE(host.callMethod("/Nobody", "HostProbe", "Go"));
    // Exactly one of the four calls matched object, component and method; the refused ones must
    // leave no trace.
    EXPECT_EQ(HostTesting::world(host).find("Probe")->getComponent<HostProbe>()->clicks, 1);
    const auto stored = host.storedSettings();
    EXPECT_EQ(stored.at("held"), StoreValue(int32_t(7)));
    EXPECT_EQ(stored.at("probe_started"), StoreValue(int32_t(1)));
}

TEST_F(HostTest, SnapshotPathsFollowRenamesAndReparenting) {
    Host host;
    ASSERT_TRUE(host.boot(settings())) << host.errors().front();
    host.frame();
    World& w = HostTesting::world(host);
    using Paths = std::vector<std::string>;
    // One change to the living scene and the paths the next snapshot must show.
    struct Step {
        const char* what;
        std::function<void()> change;
        Paths renderables, widgets, sounds;
    };
    const Paths hud{"/Canvas/Go", "/Canvas/Go/Label", "/Canvas/Stick"};
    // The steps build on each other and must stay in order: "/Crate" exists just because the first
    // step renamed the box, and "/Radio" because the third renamed its new parent. The last step
    // shortens "/Hidden" to "/H", which would show leftover characters if a reused string were not
    // cut to length.
    const Step steps[] = {
        {"rename a drawn root", [&] { w.find("/Box")->name = "Crate"; }, {"/Crate"}, hud, {"/Probe"}},
        {"move it under another object",
         [&] { w.find("/Crate")->setParent(w.find("/Probe")); },
         {"/Probe/Crate"},
         hud,
         {"/Probe"}},
        {"rename the new parent", [&] { w.find("/Probe")->name = "Radio"; }, {"/Radio/Crate"}, hud, {"/Radio"}},
        {"an earlier object starts drawing",
         [&] { w.find("/Hidden")->setActive(true); },
         {"/Hidden", "/Radio/Crate"},
         hud,
         {"/Radio"}},
        {"rename widgets and their canvas",
         [&] {
             w.find("/Canvas/Go/Label")->name = "Caption";
             w.find("/Canvas")->name = "Hud";
         },
         {"/Hidden", "/Radio/Crate"},
         {"/Hud/Go", "/Hud/Go/Caption", "/Hud/Stick"},
         {"/Radio"}},
        {"a parent goes inactive",
         [&] { w.find("/Radio")->setActive(false); },
         {"/Hidden"},
         {"/Hud/Go", "/Hud/Go/Caption", "/Hud/Stick"},
         {}},
        {"a shorter name than before",
         [&] { w.find("/Hidden")->name = "H"; },
         {"/H"},
         {"/Hud/Go", "/Hud/Go/Caption", "/Hud/Stick"},
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The change is made between frames, so the snapshot read next is the first one that can
        // show it.
        host.frame();
        const Snapshot& s = host.snapshot();
        Paths renderables, widgets, sounds;
        for (const auto& r : s.renderables) renderables.push_back(r.path);
        for (const auto& x : s.widgets) widgets.push_back(x.path);
        for (const auto& x : s.sounds) sounds.push_back(x.path);
        EXPECT_EQ(renderables, step.renderables);
        EXPECT_EQ(widgets, step.widgets);
        EXPECT_EQ(sounds, step.sounds);
    }
}

TEST_F(HostTest, RequestsAreDrainedOnceAndOutcomesComeBack) {
    Host host;
    ASSERT_TRUE(host.boot(settings()));
    host.frame();
    // Press and release both arrive between two frames and still make one click in the next frame.
    host.pointerDown(0, {640, 360});
    host.pointerUp(0, {640, 360});
    host.frame();
    const Snapshot& s = host.snapshot();
    EXPECT_EQ(s.deviceRequests,
              (std::vector<DeviceRequest>{{DeviceRequest::Kind::OpenUrl, "https://example.org/more", 0},
                                          {DeviceRequest::Kind::PlayVideo, "intro.mp4", 0}}));
    EXPECT_EQ(s.adRequests, (std::vector<AdRequest>{{AdRequest::Kind::RewardedVideo, "", 0}}));

    host.videoDone();
    host.rewardedShown();
    host.rewardedCompleted();
    // Cleared after the outcomes are reported and before the frame runs. The probe's lines still
    // appear, which shows that the callbacks run inside the frame and not in the calls above.
    capture.logLines.clear();
    host.frame();
    EXPECT_TRUE(host.snapshot().deviceRequests.empty());
    EXPECT_TRUE(host.snapshot().adRequests.empty());
    // This is the third frame, and at 60 frames a second it is logged at 3 / 60 = 0.050 seconds.
    // The video's outcome is heard first, as it was reported first.
    EXPECT_EQ(capture.logLines, (std::vector<std::string>{"0.050 3 probe: video done", "0.050 3 probe: reward"}));
}

TEST_F(HostTest, BadContentFailsBootWithoutOpeningTheStore) {
    struct Case {
        const char* what;
        std::string file, text;
        int startScene;
        const char* error;  // part of the first message
    };
    // Each case spoils one thing. Moving other.json to index 2 leaves scenes 0 and 2, so the
    // message names the missing 1; the last case keeps valid files and asks for a scene that is
    // not there.
    const std::vector<Case> cases{
        {"bad JSON", "start.json", "{\"buildIndex\": 0, ", 0, "start.json: parse error"},
        {"unknown type", "start.json",
         R"({"name": "s", "buildIndex": 0, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", 0, "Nope"},
        {"a gap in the build indices", "other.json", R"({"name": "o", "buildIndex": 2, "objects": []})", 0,
         "buildIndex 1"},
        {"start scene out of range", "other.json", kOtherScene, 5, "no scene has buildIndex 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores both valid scenes, since the case before overwrote one of them and its error
        // would otherwise come up first.
        SetUp();
        writeScene(c.file, c.text);
        HostSettings s = settings();
        s.startScene = c.startScene;
        Host host;
        EXPECT_FALSE(host.boot(std::move(s)));
        ASSERT_FALSE(host.errors().empty());
        EXPECT_NE(host.errors().front().find(c.error), std::string::npos) << host.errors().front();
        EXPECT_FALSE(host.booted());
        // The counter is not reset between cases, so 0 here covers the boots of the earlier cases
        // as well.
        EXPECT_EQ(storeOpened, 0);
        host.frame();  // harmless after a failed boot
    }
}

TEST_F(HostTest, FailedBootLeavesTheSqliteFileUntouched) {
    writeScene("start.json", "not json");
    const fs::path prefs = dir / "prefs.db";
    HostSettings s = settings();
    // The path is captured by value, as the settings are moved into the boot. The file's absence
    // afterwards is the evidence that this function was not run.
    s.openStore = [prefs] { return std::make_unique<Store>(makeSqliteBackend(prefs.string())); };
    Host host;
    EXPECT_FALSE(host.boot(std::move(s)));
    EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(HostTest, ScriptedTapsAndQueriesReportEachFailure) {
    Host host;
    ASSERT_TRUE(host.boot(settings()));
    std::vector<std::string> errors;
    const char* text = R"(
        AT 0.1 tap Go
        AT 0.2 expect field Probe HostProbe clicks 1
        AT 0.2 expect text Label "Go!"
        AT 0.2 expect active Hidden false
        AT 0.2 expect pref probe_started 1
        AT 0.2 expect timescale 1
        AT 0.2 expect text Label "Stop"       # fails
        AT 0.2 expect active /Nowhere true    # fails: no such object
        AT 0.2 tap Hidden                     # fails: not active
        AT 0.3 print field Go Button interactable
        AT 0.3 print field Go Slider value
        AT 0.3 print field Go Button nothing
        AT 0.3 tap Box                        # a note: the button lies where a press would land
    )";
    ScriptPlayer player(host, script::parse(text, "t.script", errors), "t.script");
    ASSERT_TRUE(errors.empty()) << errors.front();
    runHeadless(host, player, 30);
    // The seven expect lines are the checks. The tap on Hidden adds to the failures without being
    // a check, so three failures come from two wrong expectations and one refused tap. Prints and
    // the note count as neither.
    EXPECT_EQ(player.checks(), 7);
    EXPECT_EQ(player.failures(), 3);
    auto has = [&](const std::string& part) {
        for (const auto& l : capture.logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("FAILED t.script:8: expect text Label: expected Stop, got \"Go!\""));
    EXPECT_TRUE(has("FAILED t.script:9: expect active /Nowhere: expected true, got (no object)"));
    EXPECT_TRUE(has("FAILED t.script:10: 'Hidden' is not active"));
    // 0.3 seconds is frame 18 at 60 frames a second.
    EXPECT_TRUE(has("0.300 18 print field Go Button.interactable: true"));
    EXPECT_TRUE(has("print field Go Slider.value: (no Slider component)"));
    EXPECT_TRUE(has("print field Go Button.nothing: (Button has no field nothing)"));
    EXPECT_TRUE(has("note t.script:14: a press at the centre of /Box lands on /Canvas/Go"));
    EXPECT_TRUE(has("request: rewarded video"));
    EXPECT_TRUE(has("probe: reward"));  // answered by the headless shell
}

// Every form of number the parser takes compares as the number it is.
TEST_F(HostTest, ScriptNumbersCompareAsNumbers) {
    HostSettings s = settings();
    s.runValues["savedVolume"] = 0.5f;
    Host host;
    ASSERT_TRUE(host.boot(std::move(s)));
    // The same value is written in several forms against a time scale, a stored float, a stored
    // integer and a volume. The two failing lines show that 1.5 is not cut down to match a stored
    // 1 and that a word does not pass as a number.
    const char* text = R"(
        AT 0.2 expect timescale 1.
        AT 0.2 expect timescale +1
        AT 0.2 expect timescale 01
        AT 0.2 expect timescale 1e0
        AT 0.2 expect pref savedVolume .5
        AT 0.2 expect pref savedVolume 5e-1
        AT 0.2 expect pref probe_started 1.0
        AT 0.2 expect pref probe_started +1
        AT 0.2 expect pref probe_started 01
        AT 0.2 expect audible Probe .50
        AT 0.2 expect pref probe_started 1.5   # fails
        AT 0.2 expect pref probe_started one   # fails
    )";
    std::vector<std::string> errors;
    ScriptPlayer player(host, script::parse(text, "n.script", errors), "n.script");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Fifteen frames are 0.25 seconds, just past the checks at 0.2.
    runHeadless(host, player, 15);
    EXPECT_EQ(player.checks(), 12);
    EXPECT_EQ(player.failures(), 2);
}

// What the player hears: the source's volume while it plays and a listener is on, else 0.
TEST_F(HostTest, ScriptsCheckTheVolumeASoundIsHeardAt) {
    Host host;
    ASSERT_TRUE(host.boot(settings()));
    // Plays a new script on the same host, so what the test changes between calls stays in force,
    // and returns how many of that script's lines failed.
    auto play = [&](const char* text, uint64_t frames) {
        std::vector<std::string> errors;
        ScriptPlayer player(host, script::parse(text, "a.script", errors), "a.script");
        EXPECT_TRUE(errors.empty());
        runHeadless(host, player, frames);
        return player.failures();
    };
    // Two failures are expected: a wrong volume, and an object without a sound source. The second
    // expects 0 and still fails, because having no source is reported differently from being
    // silent.
    EXPECT_EQ(play(R"(
        AT 0.1 expect audible Probe 0.5
        AT 0.1 print audible Probe
        AT 0.1 expect audible Probe 1     # fails
        AT 0.1 expect audible Box 0       # fails: no sound source
    )",
                   10),
              2);
    auto has = [&](const std::string& part) {
        for (const auto& l : capture.logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("print audible Probe: 0.5"));
    EXPECT_TRUE(has("FAILED a.script:4: expect audible Probe: expected 1, got 0.5"));
    EXPECT_TRUE(has("FAILED a.script:5: expect audible Box: expected 0, got (no AudioSource)"));

    // Playing, but nobody listens; then listened to, but stopped.
    HostTesting::world(host).find("Camera")->getComponent<AudioListener>()->setEnabled(false);
    EXPECT_EQ(play("AT 0 expect audible Probe 0", 2), 0);
    // Listening is turned back on first, so the silence checked next can come from the stopped
    // source alone.
    HostTesting::world(host).find("Camera")->getComponent<AudioListener>()->setEnabled(true);
    HostTesting::world(host).find("Probe")->getComponent<AudioSource>()->stop();
    EXPECT_EQ(play("AT 0 expect audible Probe 0", 2), 0);
}

TEST_F(HostTest, HoldsAndTheJoystickPressForTheirTime) {
    const std::vector<std::string> log = run(R"(
        AT 0 tap Go           # fails: the start scene loads in the first frame
        AT 0.1 joystick 1 0 0.5
        AT 1 hold Go
        AT 1.5 release Go
    )",
                                             120);
    // Compares whole lines, time and frame included, so an input that arrives one frame early or
    // late fails the test.
    auto has = [&](const std::string& l) { return std::find(log.begin(), log.end(), l) != log.end(); };
    EXPECT_TRUE(has("0.000 0 FAILED test:2: no object 'Go' to press"));
    // 0.1 seconds is frame 6, and the probe sees the stick in the frame after it, 7. Held for 0.5
    // seconds, or 30 frames, it is back at rest in frame 37.
    EXPECT_TRUE(has("0.117 7 probe: W=0 throttle=0.000000 stick=1.000000,0.000000"));
    EXPECT_TRUE(has("0.617 37 probe: W=0 throttle=0.000000 stick=0.000000,0.000000"));
    EXPECT_TRUE(has("1.517 91 probe: go 1"));  // the click comes with the release
}

// A browser answers when its player closes a card, not at once: a script that carries the
// outcomes keeps the headless shell from answering by itself.
TEST_F(HostTest, OutcomesInTheScriptReplaceTheHeadlessAnswers) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> heard;  // the probe's lines about outcomes
    };
    // The tap at 0.1 is issued after frame 6 and clicks in frame 7, and the shell's own answer is
    // heard in frame 8. A scripted outcome is heard one frame after its time: 0.5 seconds is frame
    // 30, heard in 31.
    const std::vector<Case> cases{
        {"answered at once", "AT 0.1 tap Go", {"0.133 8 probe: video done", "0.133 8 probe: reward"}},
        {"answered by the script",
         "AT 0 outcomes recorded\nAT 0.1 tap Go\nAT 0.5 outcome video-done\nAT 1 outcome rewarded-completed",
         {"0.517 31 probe: video done", "1.017 61 probe: reward"}},
        {"never answered", "AT 0 outcomes recorded\nAT 0.1 tap Go", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        // Ninety frames are 1.5 seconds, long enough for the latest scripted outcome at 1 second
        // to be heard.
        for (const std::string& l : run(c.script, 90))
            if (l.find("probe: video") != std::string::npos || l.find("probe: reward") != std::string::npos)
                heard.push_back(l);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(HostTest, ARecordedRunReplaysExactly) {
    // Mixes screen size, pointer, key, control and joystick input, with some of it overlapping, so
    // that a kind of input lost in recording changes the replay.
    const char* text = R"(
        AT 0.2 screen 1600
        AT 0.25 tap Go
        AT 0.5 key down W
        AT 0.6 control throttle 0.75
        AT 0.7 joystick -0.3 0.4 0.2
        AT 1 key up W
        AT 1.2 hold Go 0.1
        AT 1.2 control throttle 0
    )";
    std::string recording;
    const std::vector<std::string> original = run(text, 100, &recording);
    std::string again;
    const std::vector<std::string> replay = run(recording, 100, &again);
    // Two empty logs would be equal too, so this makes sure there is something to compare.
    EXPECT_GT(original.size(), 10u);
    EXPECT_EQ(replay, original);
    // Recording the replay gives the same text again, so nothing is lost or added on the way
    // through the script form.
    EXPECT_EQ(again, recording);
    // The headless shell's answers are in the recording, so it replays without them.
    EXPECT_NE(recording.find("AT 0 outcomes recorded\n"), std::string::npos);
    EXPECT_NE(recording.find("outcome video-done"), std::string::npos);
    EXPECT_NE(recording.find("screen 1600\n"), std::string::npos);
}

// Everything that decides how a run goes on moves the state hash, and looking does not.
TEST_F(HostTest, TheStateHashSeesWhatDecidesARun) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        bool moves;
    };
    auto box = [](World& w) { return w.find("Box"); };
    const std::vector<Case> cases{
        {"nothing", [](World&) {}, false},
        {"a snapshot and a search", [](World& w) { w.find("/Canvas/Go/Label")->path(); }, false},
        {"a hair of position",
         [&](World& w) {
             // Moves x from 1 to the next float above it, the smallest step there is, so a hash
             // that rounded positions would miss it.
             glm::vec3 p = box(w)->localPosition();
             p.x = std::nextafter(p.x, 10.0f);
             box(w)->setLocalPosition(p);
         },
         true},
        {"a turn", [&](World& w) { box(w)->setLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f)); }, true},
        {"a scale",
         [&](World& w) {
             glm::vec3 s = box(w)->localScale();
             s.y = 2.0f;
             box(w)->setLocalScale(s);
         },
         true},
        {"an object shown", [](World& w) { w.find("Hidden")->setActive(true); }, true},
        {"a component off", [&](World& w) { box(w)->getComponent<MeshRenderer>()->setEnabled(false); }, true},
        {"a registered field", [](World& w) { w.find("Probe")->getComponent<HostProbe>()->clicks = 3; }, true},
        {"a text", [](World& w) { w.find("Label")->getComponent<Text>()->text = "Go?"; }, true},
        {"the time scale", [](World& w) { w.setTimeScale(0.5f); }, true},
        {"a random draw", [](World& w) { w.random().value(); }, true},
    };
    // Boots a fresh host for a change, so changes do not add up, and runs the same three frames
    // before it. The snapshot is built without another frame, so a different hash comes from the
    // change itself and not from time passing.
    auto hashAfter = [&](const std::function<void(World&)>& change) {
        Host host;
        EXPECT_TRUE(host.boot(settings()));
        for (int i = 0; i < 3; ++i) host.frame();
        change(HostTesting::world(host));
        host.buildSnapshot();
        return host.stateHash();
    };
    const uint64_t before = hashAfter([](World&) {});
    for (const Case& c : cases) EXPECT_EQ(hashAfter(c.change) != before, c.moves) << c.what;

    // And the clock: one frame more is another state.
    Host host;
    ASSERT_TRUE(host.boot(settings()));
    for (int i = 0; i < 3; ++i) host.frame();
    // This host did not build the extra snapshot that hashAfter does, and the hashes still agree.
    EXPECT_EQ(host.stateHash(), before);
    host.frame();
    EXPECT_NE(host.stateHash(), before);
    EXPECT_EQ(Host().stateHash(), 0u);  // nothing booted, nothing to hash
}

// A recording checks the state every second; a replay that goes another way fails at the
// first check past the change, saying between which frames it drifted, and only there.
TEST_F(HostTest, AReplayThatDriftsSaysAfterWhichFrame) {
    std::string recording;
    run("AT 0.25 tap Go\nAT 1.5 tap Go\n", 200, &recording);
    // Counts how often a piece of text occurs in a recording.
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    ASSERT_EQ(count(recording, " check hash "), 3u);  // after frames 60, 120 and 180
    EXPECT_NE(recording.find("AT 1 check hash "), std::string::npos);

    auto failures = [](const std::vector<std::string>& log) {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.find("FAILED") != std::string::npos) out.push_back(l);
        return out;
    };
    // The untouched recording passes its own checks, so the failure found below comes from the
    // lines removed.
    EXPECT_TRUE(failures(run(recording, 200)).empty());

    // Without the second tap (frame 90) the run parts from the recording there.
    std::string drifted;
    std::istringstream lines(recording);
    // rfind with position 0 tests just the start of the line. The pointer lines of the second tap
    // are dropped and the rest is kept, including the hash checks and the recorded outcomes.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("AT 1.5 pointer", 0) != 0) drifted += line + "\n";
    // A tap is recorded as two pointer lines, press and release; this confirms that exactly one
    // tap was taken out.
    ASSERT_EQ(count(drifted, " pointer "), count(recording, " pointer ") - 2);
    const std::vector<std::string> failed = failures(run(drifted, 200));
    // The checks at frames 120 and 180 both lie past the missing tap, but just the first is
    // reported.
    ASSERT_EQ(failed.size(), 1u);
    // The check at frame 60 still matched and the one at 120 did not, so the message brackets the
    // missing tap at frame 90 without knowing its exact place.
    EXPECT_NE(failed[0].find("check hash at frame 120: the run drifted from the recording after frame 60 (got "),
              std::string::npos)
        << failed[0];
    EXPECT_NE(failed[0].find("later hash checks are skipped"), std::string::npos) << failed[0];
}

}  // namespace
