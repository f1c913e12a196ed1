/*
 * Steps a World frame by frame and checks how cameras, animations, animators, sounds, device
 * requests, particle systems and navigation targets behave. Objects are mostly built between
 * beginBuild and endBuild, so their fields are set before anything is enabled; frames of a quarter
 * second then drive them, and results are read back from the components, the world's systems or
 * the captured log. Table tests whose rows must not affect one another make a World of their own
 * for each row. The particle tests add a recording component that hears the collisions, and
 * compare whole runs made from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/media/Device.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/NavTarget.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tests/LogCapture.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the axis that is off. The tolerance is absolute, and
// the default of 1e-3 absorbs float rounding at the scene sizes used here.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The capture is a base class and the world a member, so the log sink is in place before the world
// is built and given back only after the world is destroyed. Making the capture a member declared
// after the world would lose the lines of the world's construction and teardown.
class Media : public testing::Test, public test::LogCapture {
protected:
    // Adds a component with its fields set before it is enabled, as a scene load does.
    template <class T, class Setup>
    T* add(const std::string& name, Setup setup) {
        // The component is added inside the build bracket and enabled by endBuild, so whatever it
        // does on enabling, such as posing its object or starting a clip, already sees the values
        // that setup wrote.
        world.beginBuild();
        GameObject* o = world.createObject(name);
        T* c = o->addComponent<T>();
        setup(*c);
        world.endBuild();
        return c;
    }
    // Steps of a quarter second: exact in binary, so game time lands on the keys.
    void run(int frames, double realDelta = 0.25) {
        // The delta is real time; the world applies its time scale to it, which is why the sound
        // test can freeze the game and still use this helper.
        for (int i = 0; i < frames; ++i) world.frame(realDelta);
    }
    MediaSystem& media() { return world.system<MediaSystem>(); }

    World world;
};

// ---- Cameras

TEST_F(Media, DrawingCameraIsTheHighestDepthActiveEnabledOneAndTheFirstCreatedOnATie) {
    // Returns a setup function for add(). The depth is captured by value because the outer
    // parameter is gone by the time the inner lambda runs.
    auto depth = [](float d) { return [d](Camera& c) { c.depth = d; }; };
    EXPECT_EQ(Camera::drawing(world), nullptr);
    Camera* low = add<Camera>("low", depth(-1));
    Camera* first = add<Camera>("first", depth(2));
    Camera* second = add<Camera>("second", depth(2));
    Camera* top = add<Camera>("top", depth(5));
    EXPECT_EQ(Camera::drawing(world), top);

    top->setEnabled(false);
    EXPECT_EQ(Camera::drawing(world), first);
    // Deactivating the object must take its camera out just as disabling the component did above,
    // which leaves the second of the two cameras at depth 2.
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::drawing(world), second);
    first->gameObject().setActive(true);  // re-enabling does not make it newer
    EXPECT_EQ(Camera::drawing(world), first);

    // A depth changed at run time (the mini-map's camera) counts at once.
    low->depth = 3;
    EXPECT_EQ(Camera::drawing(world), low);
    // The order is back to front: rising depth, and on a tie the later created comes earlier. With
    // depths first 2, second 2 and low 3 that gives second, first, low, so the last entry is the
    // one drawing() returns. The disabled top camera is not listed.
    EXPECT_EQ(media().camerasInDrawOrder(), (std::vector<Camera*>{second, first, low}));

    // The camera goes at once, without waiting for the end of a frame, so the next query must
    // already do without it. The pointer low must not be used after this.
    world.destroyImmediate(&low->gameObject());
    EXPECT_EQ(Camera::drawing(world), first);
}

struct ScreenCase {
    const char* name;
    bool orthographic;
    float yawDegrees;
    glm::vec3 screen;
    glm::vec3 expected;
};

TEST_F(Media, ScreenToWorldPointMapsTheCanvasAtTheGivenDistance) {
    // Half the height seen at distance 10 is 10 * tan(30 degrees), about 5.77, and half the width
    // is that times 16/9, about 10.26. The table's corners are these offsets from the camera's
    // axis, raised by the camera's height of 1.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));  // 60 degree view at 10
    const float aspect = 1280.0f / 720.0f;
    // Screen points are in canvas pixels with the origin at the bottom left, and z is the distance
    // from the camera. In perspective the offset grows with the distance, so distance 0 gives the
    // camera's own position for any pixel. The orthographic view has a half height of 5 whatever
    // the distance, so the bottom edge lies at 1 - 5 = -4.
    const ScreenCase cases[] = {
        {"centre", false, 0, {640, 360, 10}, {0, 1, 10}},
        {"top right corner", false, 0, {1280, 720, 10}, {halfHeight * aspect, 1 + halfHeight, 10}},
        {"bottom left corner", false, 0, {0, 0, 10}, {-halfHeight * aspect, 1 - halfHeight, 10}},
        {"distance 0 is the camera", false, 0, {100, 700, 0}, {0, 1, 0}},
        {"turned to face +x", false, 90, {640, 360, 4}, {4, 1, 0}},
        {"orthographic left edge", true, 0, {0, 360, 0}, {-5 * aspect, 1, 0}},
        {"orthographic keeps width at depth", true, 0, {1280, 0, 10}, {5 * aspect, -4, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cameras of earlier rows stay in the world. That does no harm because the point is
        // asked of this camera directly and not of the one that draws.
        Camera* cam = add<Camera>(c.name, [&](Camera& k) { k.orthographic = c.orthographic; });
        cam->gameObject().setLocalPosition({0, 1, 0});
        // A positive turn about y carries forward from +z towards +x, so the row turned by 90
        // degrees expects its point 4 units along x.
        cam->gameObject().setLocalRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        expectNear(cam->screenToWorldPoint(c.screen), c.expected);
    }
}

// ---- Animation

struct KeyCase {
    const char* name;
    bool loop;
    int frames;  // of 0.25 s
    float timeScale;
    // Position and turn run on the same key times, so one number describes both: the test derives
    // the expected angle as x / 4 * 90.
    float x;  // the keys move x from 0 to 4 over 2 s and turn 0 to 90 degrees
    bool playing;
};

TEST_F(Media, AnimationPosesTheObjectAtGameTimePoints) {
    // Eight frames make the full 2 s. The looping row runs 10 frames, 2.5 s, and wraps to 0.5 s, a
    // quarter of the way, so x is 1. Half speed turns 1 s of frames into 0.5 s of game time, again
    // x = 1. The frozen row gathers only a millionth of a second over its 40 frames, so the pose
    // stays at the first key and the animation still counts as playing.
    const KeyCase cases[] = {
        {"at once on enable", false, 0, 1, 0, true},
        {"half way", false, 4, 1, 2, true},
        {"at the end it stops", false, 8, 1, 4, false},
        {"stays at the end", false, 12, 1, 4, false},
        {"loop wraps", true, 10, 1, 1, true},
        {"half speed", false, 4, 0.5f, 1, true},
        {"frozen game holds the pose", false, 40, 1e-7f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.beginBuild();
        GameObject* o = w.createObject("actor");
        // A start far from both keys shows in the row with no frames that enabling alone already
        // puts the object on the first key.
        o->setLocalPosition({9, 9, 9});
        auto* a = o->addComponent<Animation>();
        a->loop = c.loop;
        // The three flags say which of position, rotation and scale a key drives. These keys leave
        // the scale alone.
        a->keys = {{0.0f, true, true, false, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                   {2.0f, true, true, false, {4, 0, 0}, {0, 90, 0}, {1, 1, 1}}};
        w.endBuild();
        w.setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) w.frame(0.25);
        expectNear(o->localPosition(), {c.x, 0, 0});
        const float yaw = glm::degrees(glm::angle(o->localRotation()));
        EXPECT_NEAR(yaw, c.x / 4.0f * 90.0f, 0.05f);
        EXPECT_EQ(a->isPlaying(), c.playing);
    }
}

TEST_F(Media, AnimationRestartsWhenEnabledAgainAndStopKeepsThePose) {
    Animation* a = add<Animation>("label", [](Animation& k) {
        k.keys = {{0.0f, false, false, true, {}, {}, {1, 1, 1}}, {1.0f, false, false, true, {}, {}, {3, 3, 3}}};
    });
    GameObject& o = a->gameObject();
    // Two frames are 0.5 s, half way between scale 1 and scale 3, hence 2. The two further frames
    // after stop() would have reached 3 had the animation gone on.
    run(2);
    expectNear(o.localScale(), {2, 2, 2});
    a->stop();
    run(2);
    expectNear(o.localScale(), {2, 2, 2});
    a->setEnabled(false);
    a->setEnabled(true);
    // No frame runs between enabling and this check, so the first key must be applied by the
    // enabling itself and not by the next update.
    expectNear(o.localScale(), {1, 1, 1});
    EXPECT_TRUE(a->isPlaying());
}

// Scene files must not be able to give keys the animation cannot play.
class NoContext : public LoadContext {
public:
    // Object, template and material lookups all answer null. The fields read with this context are
    // plain numbers and names that refer to no scene object.
    GameObject* object(const std::string&) override { return nullptr; }
    Template* templ(const std::string&) override { return nullptr; }
    Material* material(const std::string&) override { return nullptr; }
};

TEST(AnimationKeys, LoadRejectsKeysThatCannotPlay) {
    struct Case {
        const char* json;
        const char* error;  // empty: loads
    };
    // Errors carry the index of the offending entry. Times may not go backwards, later keys must
    // drive the same channels as the first, and an unknown name is refused instead of skipped, so
    // the misspelt "postion" in its row is deliberate.
    const Case cases[] = {
        {R"([{"t": 0, "position": [0, 0, 0]}, {"t": 1, "position": [1, 0, 0]}])", ""},
        {R"([{"t": 1, "position": [0, 0, 0]}, {"t": 0.5, "position": [1, 0, 0]}])", "entry 1: t goes back in time"},
        {R"([{"t": 0, "position": [0, 0, 0]}, {"t": 1, "rotation": [0, 9, 0]}])", "entry 1: gives other channels"},
        {R"([{"position": [0, 0, 0]}])", "entry 0: expected an object with \"t\""},
        {R"([{"t": 0, "postion": [0, 0, 0]}])", "entry 0: unknown entry \"postion\""},
        {R"([{"t": 0, "scale": "big"}])", "entry 0: scale: "},
    };
    NoContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<AnimationKey> keys;
        std::string error;
        const bool ok =
            FieldTraits<std::vector<AnimationKey>>::read(nlohmann::json::parse(c.json), keys, context, error);
        EXPECT_EQ(ok, std::string(c.error).empty());
        // rfind with position 0 tests for a prefix. A row can therefore give just the start of the
        // message, as "entry 0: scale: " does, and leave the detail of the value's own error open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(RendererFields, ShapeNamesAreCheckedAtLoad) {
    NoContext context;
    Shape shape = Shape::Box;
    std::string error;
    EXPECT_TRUE(FieldTraits<Shape>::read("capsule", shape, context, error));
    EXPECT_EQ(shape, Shape::Capsule);
    EXPECT_FALSE(FieldTraits<Shape>::read("cube", shape, context, error));
    // The message for a wrong name must list names that would be accepted; one of them stands for
    // the list here.
    EXPECT_NE(error.find("\"cylinder\""), std::string::npos) << error;
    EXPECT_EQ(FieldTraits<Shape>::write(Shape::Plane), "plane");
}

// ---- Animator

TEST_F(Media, AnimatorBoolsResetWhenEnabledAgainAndUnknownNamesAreIgnored) {
    Animator* fade = add<Animator>("fade", [](Animator& a) { a.parameters = {"fadeToBlack"}; });
    run(4);
    EXPECT_DOUBLE_EQ(fade->secondsInState(), 1.0);
    fade->setTrue("fadeToBlack");
    EXPECT_TRUE(fade->getBool("fadeToBlack"));
    // Four frames had brought the state's clock to 1.0 s. Changing a bool starts it again from
    // zero at once, without a frame in between.
    EXPECT_DOUBLE_EQ(fade->secondsInState(), 0.0);

    fade->setBool("fadeToBlak", true);
    EXPECT_FALSE(fade->getBool("fadeToBlak"));
    // The name is misspelt on purpose. Setting it logs one line and stores nothing, and since the
    // count is taken after the read as well, reading an unknown name must not log a second.
    EXPECT_EQ(loggedContaining("no bool parameter 'fadeToBlak'"), 1);

    fade->gameObject().setActive(false);
    fade->gameObject().setActive(true);
    EXPECT_FALSE(fade->getBool("fadeToBlack"));
}

// ---- Sound

TEST_F(Media, SoundPlaysForItsClipLengthInRealTime) {
    // The length is registered before the sources exist because they start playing as soon as they
    // are built. The name "siren" gets no length and falls back to the default.
    media().setClipLength("jingle", 1.0f);
    AudioSource* once = add<AudioSource>("once", [](AudioSource& s) { s.clip.name = "jingle"; });
    AudioSource* looped = add<AudioSource>("looped", [](AudioSource& s) {
        s.clip.name = "jingle";
        s.loop = true;
    });
    AudioSource* unknown = add<AudioSource>("unknown", [](AudioSource& s) { s.clip.name = "siren"; });
    EXPECT_TRUE(once->isPlaying());  // plays on awake

    world.setTimeScale(1e-7f);  // sound does not wait for game time
    run(3);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.75f);
    // This fourth frame brings the total to 1.0 s, the clip's length: the single play ends and the
    // loop starts over. One more frame then puts the loop at 0.25 s, and after three more the
    // source with the default length has had its 2 s.
    run(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    run(1);
    EXPECT_FLOAT_EQ(looped->time(), 0.25f);
    EXPECT_TRUE(unknown->isPlaying());  // 2 s by default
    run(3);
    EXPECT_FALSE(unknown->isPlaying());

    once->play();
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    looped->stop();
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(Media, SoundStopsWhenDisabledAndWillNotPlayWhileInactive) {
    AudioSource* s = add<AudioSource>("siren", [](AudioSource& k) {
        k.clip.name = "siren";
        k.loop = true;
        k.playOnAwake = false;
    });
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Asking a disabled source to play is ignored and not remembered. What starts it further down
    // is playOnAwake, which acts on a later enabling too and not just when the object is built.
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;  // the siren switched on by enabling its source
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());

    AudioSource* silent = add<AudioSource>("no clip", [](AudioSource&) {});
    silent->play();
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(Media, AudibleVolumeFollowsListenerMuteAndMasterVolume) {
    AudioSource* s = add<AudioSource>("music", [](AudioSource& k) { k.volume = 0.5f; });
    EXPECT_FLOAT_EQ(media().audibleVolume(*s), 0.0f);  // nobody listens yet
    AudioListener* ears = add<AudioListener>("ears", [](AudioListener&) {});
    EXPECT_FLOAT_EQ(media().audibleVolume(*s), 0.5f);
    media().setListenerVolume(0.4f);
    // The audible volume is the source's own times the listener volume, 0.5 * 0.4 = 0.2. The
    // setter caps at 1, so asking for 3 leaves the source at its own volume. A muted source, or no
    // enabled listener, gives 0.
    EXPECT_FLOAT_EQ(media().audibleVolume(*s), 0.2f);
    media().setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(media().listenerVolume(), 1.0f);
    s->mute = true;
    EXPECT_FLOAT_EQ(media().audibleVolume(*s), 0.0f);
    s->mute = false;
    ears->setEnabled(false);
    EXPECT_FLOAT_EQ(media().audibleVolume(*s), 0.0f);
}

// ---- Device requests

using Kind = DeviceRequest::Kind;

TEST_F(Media, DeviceQueuesRequestsInOrderAndTheHostDrainsThem) {
    Device& device = world.system<Device>();
    device.vibrate();
    device.openURL("https://example.org/privacypolicy.html");
    device.openURL("javascript:alert(1)");
    device.openURL("file:///etc/passwd");
    device.setQualityLevel(5);
    device.setQualityLevel(9);
    device.setVSyncCount(0);
    device.setAntiAliasing(1);
    // Only the https address is queued; the other two leave a log line each and no request.
    // Quality 9 is cut to 5 before it is queued, so the host gets 5 twice. Taking the requests
    // empties the queue, which is why the next call finds nothing.
    EXPECT_EQ(device.takeRequests(),
              (std::vector<DeviceRequest>{{Kind::Vibrate, "", 0},
                                          {Kind::OpenUrl, "https://example.org/privacypolicy.html", 0},
                                          {Kind::QualityLevel, "", 5},
                                          {Kind::QualityLevel, "", 5},
                                          {Kind::VSyncCount, "", 0},
                                          {Kind::AntiAliasing, "", 1}}));
    EXPECT_TRUE(device.takeRequests().empty());
    EXPECT_EQ(device.qualityLevel(), 5);
    EXPECT_EQ(loggedContaining("not a web address"), 2);
    EXPECT_EQ(loggedContaining("quality level 9 is out of range, using 5"), 1);
}

TEST_F(Media, VideoEndsWhenTheShellSaysSoOrOnATouchWhenAllowed) {
    struct Case {
        const char* name;
        bool cancelOnTouch;
        bool touch;
        bool shellReportsEnd;
        bool done;
    };
    const Case cases[] = {
        {"shell reports the end", false, false, true, true},
        {"touch cancels", true, true, false, true},
        {"touch ignored", false, true, false, false},
        {"nothing happens", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Device& device = w.system<Device>();
        int doneCalls = 0;
        device.onVideoDone = [&] { ++doneCalls; };
        device.playVideo("Pellith.mp4", c.cancelOnTouch);
        EXPECT_TRUE(device.videoPlaying());
        w.frame(0.25);
        if (c.touch) w.input().push({InputEvent::Type::PointerDown, 0, {100, 100}, "", 0});
        if (c.shellReportsEnd) device.videoDone();
        // Neither the touch nor the shell's report calls back on the spot. Code that runs the
        // callback straight from videoDone() would break this order.
        EXPECT_EQ(doneCalls, 0);  // takes effect in the frame
        w.frame(0.25);
        // The second frame shows that the callback comes once and is not repeated while the video
        // stays ended.
        w.frame(0.25);
        EXPECT_EQ(device.videoPlaying(), !c.done);
        EXPECT_EQ(doneCalls, c.done ? 1 : 0);
        std::vector<DeviceRequest> expected{{Kind::PlayVideo, "Pellith.mp4", c.cancelOnTouch ? 1 : 0}};
        // The shell must be told to stop only when the touch ended the video. When the shell
        // reported the end itself there is nothing left to stop, so no request may follow.
        if (c.touch && c.done) expected.push_back({Kind::StopVideo, "", 0});
        EXPECT_EQ(device.takeRequests(), expected);
    }
}

// ---- Particles

class ParticleRecorder : public Behaviour {
public:
    ENGINE_TYPE(ParticleRecorder)
    std::vector<std::string> others;
    // Keeps the name and not the object, so the list can be compared after the run whatever became
    // of the object.
    void onParticleCollision(GameObject& other) override { others.push_back(other.name); }
    static void describe(Describe<ParticleRecorder>&) {}
};

// Apples fall from 10 m at 8 m/s, one every frame of 0.25 s, onto a box whose top is at
// 0.5 m: each apple lands in the fifth frame after it left.
class Apples : public Media {
protected:
    void SetUp() override {
        Media::SetUp();
        world.beginBuild();
        GameObject* source = world.createObject("apples");
        source->setLocalPosition({0, 10, 0});
        // Particles leave along the object's forward axis; 90 degrees about x turns +z to -y.
        source->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // facing down
        apples = source->addComponent<ParticleSystem>();
        apples->rate = 4;
        apples->speed = 8;
        // The range is longer than the 9.5 m down to the basket, so an apple that meets the basket
        // does so before its range runs out.
        apples->range = 20;
        apples->sendCollisions = true;
        counter = source->addComponent<ParticleRecorder>();
        GameObject* toy = world.createObject("basket");
        toy->tag = "Toys";
        toy->addComponent<BoxCollider>()->size = {2, 1, 2};
        basket = toy->addComponent<ParticleRecorder>();
        world.endBuild();
    }
    ParticleSystem* apples = nullptr;
    ParticleRecorder* counter = nullptr;
    ParticleRecorder* basket = nullptr;
};

// Both sides hear the other party of the contact, the object the apples hit: the basket.
TEST_F(Apples, EachParticleThatLandsIsReportedToBothSidesOnceWithTheObjectHit) {
    run(4);
    EXPECT_TRUE(counter->others.empty());
    EXPECT_EQ(apples->particles().size(), 4u);
    // An apple already moves 2 m in the frame it leaves, so the one from frame 1 passes the 9.5 m
    // in frame 5. After eight frames those of frames 1 to 4 have landed and four are still
    // falling.
    run(4);
    EXPECT_EQ(counter->others, std::vector<std::string>(4, "basket"));
    EXPECT_EQ(basket->others, std::vector<std::string>(4, "basket"));

    // Stopping the emission leaves the apples already falling to land.
    apples->stop();
    run(10);
    EXPECT_EQ(counter->others.size(), 8u);
    EXPECT_TRUE(apples->particles().empty());
}

TEST_F(Apples, MissedOrUnreportedParticlesFlyTheirRangeAndVanish) {
    // This switches off the recorder and not the box, so the apples still land and the source's
    // side still hears of them.
    basket->setEnabled(false);
    run(8);
    EXPECT_EQ(counter->others.size(), 4u);  // the disabled side hears nothing
    EXPECT_TRUE(basket->others.empty());

    // The box now spans x from 4 to 6, clear of the apples falling at x = 0, including those
    // already in the air.
    basket->gameObject().setLocalPosition({5, 0, 0});
    run(20);
    EXPECT_EQ(counter->others.size(), 4u);
    apples->sendCollisions = false;
    basket->gameObject().setLocalPosition({0, 0, 0});
    run(20);
    EXPECT_EQ(counter->others.size(), 4u);
    // 20 m at 2 m a frame: an apple is gone in the tenth frame it flies, the one it left in
    // counting, so nine are in the air at any frame's end.
    EXPECT_EQ(apples->particles().size(), 9u);
}

// What a run of the falling apples (gameplay: they land in the basket) leaves behind, with
// or without a smoke effect beside them.
struct EffectRun {
    // Positions and draws are kept as raw floats and compared exactly. Two runs that should match
    // must match to the bit, because a single extra draw from a shared generator would shift what
    // follows.
    std::vector<glm::vec3> apples;
    std::vector<std::string> landed;
    std::vector<float> gameDraws;  // what the game draws next from the world's generator
};

EffectRun runWithSmoke(uint64_t seed, float smokeSpread) {
    World world(nullptr, seed);
    world.beginBuild();
    GameObject* source = world.createObject("apples");
    source->setLocalPosition({0, 10, 0});
    source->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto* apples = source->addComponent<ParticleSystem>();
    apples->rate = 4;
    apples->speed = 8;
    apples->range = 20;
    // With a spread the apples' paths depend on random draws. Without it they would fall alike for
    // any seed, and the comparison would prove nothing about the streams.
    apples->spread = 0.9f;
    apples->sendCollisions = true;
    auto* counter = source->addComponent<ParticleRecorder>();
    world.createObject("basket")->addComponent<BoxCollider>()->size = {2, 1, 2};
    // A spread of 0 means no smoke object at all. At 40 a second the smoke emits about ten
    // particles a frame, plenty of draws to disturb the apples if the two shared a stream.
    if (smokeSpread > 0.0f) {
        auto* smoke = world.createObject("smoke")->addComponent<ParticleSystem>();
        smoke->rate = 40;
        smoke->spread = smokeSpread;
    }
    world.endBuild();
    for (int i = 0; i < 6; ++i) world.frame(0.25);
    EffectRun out;
    for (const auto& p : apples->particles()) out.apples.push_back(p.position);
    out.landed = counter->others;
    // Drawn after the last frame, so any number an effect took from the world's generator during
    // the run would show up as different values here.
    for (int i = 0; i < 3; ++i) out.gameDraws.push_back(world.random().value());
    return out;
}

bool operator==(const EffectRun& a, const EffectRun& b) {
    return a.apples == b.apples && a.landed == b.landed && a.gameDraws == b.gameDraws;
}

TEST_F(Media, EffectsDrawFromStreamsOfTheirOwnSoALookChangesNoOutcome) {
    const EffectRun plain = runWithSmoke(7, 0.0f);
    // The apples of frames 1 and 2 land in frames 5 and 6. Checking this first makes sure the runs
    // compared below hold real landings and not two empty lists.
    ASSERT_EQ(plain.landed.size(), 2u);
    // Adding a smoke effect, or widening it, leaves the apples and the game's next draws alone.
    EXPECT_TRUE(runWithSmoke(7, 2.0f) == plain);
    EXPECT_TRUE(runWithSmoke(7, 5.0f) == plain);
    // The streams still follow the run's seed.
    const EffectRun otherSeed = runWithSmoke(8, 0.0f);
    EXPECT_NE(otherSeed.apples, plain.apples);
    EXPECT_NE(otherSeed.gameDraws, plain.gameDraws);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// ---- Navigation targets

// A target is live while shown, its volume armed, not yet reached by the tag it waits for,
// and while its bars have health left; its health is the lowest share of what they held.
TEST_F(Media, NavTargetsAreLiveUntilSpentReachedOrEmpty) {
    world.beginBuild();
    GameObject* zone = world.createObject("Zone");
    zone->setLocalPosition({10, 0, 0});
    auto* volume = zone->addComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 1, 0};
    auto* reach = zone->addComponent<NavTarget>();
    reach->reachTag = "Player";
    GameObject* gangster = world.createObject("Gangster");
    GameObject* health = world.createObject("Health", gangster);
    GameObject* fire = world.createObject("Fire", gangster);
    // The scale at the start counts as the full bar, so health is measured against 0.6 here and
    // not against 1.
    health->setLocalScale({0.6f, 1, 1});
    auto* chase = gangster->addComponent<NavTarget>();
    chase->bars = {health, fire};
    world.endBuild();
    run(1);
    const auto& live = world.system<NavTargets>().all();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_TRUE(reach->live());
    expectNear(reach->where(), {10, 1, 0});
    EXPECT_FLOAT_EQ(chase->health(), 1.0f);  // 0.6 is its full bar

    health->setLocalScale({0.3f, 1, 1});
    fire->setLocalScale({0.8f, 1, 1});
    // The shares are 0.3 / 0.6 = 0.5 and 0.8 / 1 = 0.8, and the lower one counts.
    EXPECT_FLOAT_EQ(chase->health(), 0.5f);
    fire->setActive(false);  // the bar's frame hidden: broken down
    EXPECT_FALSE(chase->live());
    fire->setActive(true);
    health->setLocalScale({0.0f, 1, 1});
    // One empty bar is enough to end the target, though the other still stands at 0.8.
    EXPECT_FALSE(chase->live());

    GameObject* cat = world.createObject("Cat");
    cat->addComponent<BoxCollider>();
    cat->setPosition({10, 0, 0});
    run(1);
    // The untagged cat stands in the same place as the walker will, so it is the tag that decides
    // and not the contact alone.
    EXPECT_TRUE(reach->live());
    GameObject* walker = world.createObject("Walker");
    walker->tag = "Player";
    walker->addComponent<BoxCollider>();
    walker->setPosition({10, 0, 0});
    run(1);
    EXPECT_FALSE(reach->live());

    volume->setEnabled(false);
    zone->setActive(false);
    // Hiding the zone takes it off the list. The gangster stays on it with an empty bar, so being
    // listed does not mean being live, and users of the list have to ask live() as well.
    EXPECT_EQ(world.system<NavTargets>().all().size(), 1u);
}

}  // namespace
}  // namespace engine
