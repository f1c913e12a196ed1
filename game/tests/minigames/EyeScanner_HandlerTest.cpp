// The eye scanner: the 6 s scan, the blinking light, granted and denied by the draw between
// the bounds as named, then closing or another try 2 s later.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/minigames/EyeScanner_Handler.h"
#include "game/minigames/Eye_BlinkEffect_Handler.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using test::MiniGameWorld;

// Runs the eye scanner in a small hand-built scene from pressing scan to the badge, and on to
// closing or a new try. The helper struct wires the handler and its blinking light, wakes the
// scene and runs one frame, after which each test starts a scan and steps exact frame counts. A
// scan takes 360 frames and its result stays for 120. Bounds are chosen so that the outcome is
// certain, except where the seeded draw itself is tested.
constexpr int kScanFrames = 6 * 60;
constexpr int kResultFrames = 2 * 60;

struct EyeScanner {
    // The objects created with false start hidden, and a scan has to show them. The seed goes to
    // the scene, whose generator makes the draw.
    EyeScanner(int32_t upper, int32_t lower, uint64_t seed = 1) : scene(seed) {
        engine::GameObject* root = scene.make("EyeScanner");
        s = root->addComponent<EyeScanner_Handler>();
        s->randomAccessUpperLimit = upper;
        s->randmoAccessLowerLimit = lower;
        s->scannerButton = scene.make("ScanButton", root);
        s->scannerBar = scene.make("ScanBar", root, false);
        s->scanBlinker = scene.make("Blinker", root, false);
        // The blink component sits on the object that the scanner shows and hides, so its cycle
        // starts and ends with that object.
        blink = s->scanBlinker->addComponent<Eye_BlinkEffect_Handler>();
        blink->lightOn_Off = s->scanBlinker->addComponent<engine::Image>();
        blink->lightOn_Image = {"light_on"};
        blink->lightOff_Image = {"light_off"};
        blink->lightBlinkingDelay = 0.25f;
        s->scannerLookAt = scene.make("LookAt", root, false);
        s->scanningEye = scene.make("Eye", root, false);
        s->accessType = scene.make("Badge", root, false);
        s->accessType->addComponent<engine::Image>();
        s->accessGranted = {"granted"};
        s->accessDenied = {"denied"};
        // Waking comes after all the wiring, so the components start with their references in
        // place.
        scene.wake();
        scene.step();
    }
    bool on(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
    std::string badge() const { return s->accessType->getComponent<engine::Image>()->sprite.name; }
    std::string light() const { return blink->lightOn_Off->sprite.name; }

    MiniGameWorld scene;
    EyeScanner_Handler* s;
    Eye_BlinkEffect_Handler* blink;
};

TEST(EyeScanner_HandlerTest, ScanLastsSixSecondsThenGrantsAndClosesOrDeniesAndOffersAnotherTry) {
    struct Case {
        int32_t upper, lower;
        bool granted;
    };
    // The draw is randomAccessUpperLimit <= r < randmoAccessLowerLimit; r <= 1 grants.
    const Case cases[] = {{0, 2, true}, {-5, 2, true}, {2, 5, false}, {3, 1, false}};
    // 0..1 and -5..1 hold nothing above 1, so they always grant, and 2..4 always denies. With 3
    // and 1 the bounds are the wrong way round, and the result is still a denial.
    for (const Case& c : cases) {
        EyeScanner k(c.upper, c.lower);
        k.s->startScanner();
        EXPECT_FALSE(k.on(k.s->scannerButton));
        for (const auto* shown : {&k.s->scanBlinker, &k.s->scannerBar, &k.s->scannerLookAt, &k.s->scanningEye})
            EXPECT_TRUE(k.on(*shown));
        // After 359 frames the eye is still being scanned. The 360th hides it and shows the badge.
        k.scene.step(kScanFrames - 1);
        EXPECT_TRUE(k.on(k.s->scanningEye));
        EXPECT_FALSE(k.on(k.s->accessType));
        k.scene.step();
        EXPECT_FALSE(k.on(k.s->scanningEye));
        EXPECT_TRUE(k.on(k.s->accessType));
        EXPECT_EQ(k.badge(), c.granted ? "granted" : "denied");
        EXPECT_FALSE(k.on(k.s->scanBlinker));
        EXPECT_FALSE(k.on(k.s->scannerLookAt));
        EXPECT_TRUE(k.on(k.s->scannerBar));

        k.scene.step(kResultFrames - 1);
        EXPECT_TRUE(k.s->gameObject().activeSelf());
        EXPECT_TRUE(k.on(k.s->accessType));
        k.scene.step();
        EXPECT_EQ(k.s->gameObject().activeSelf(), !c.granted);
        // After a grant only the root is switched off, so the badge keeps its own active flag.
        // After a denial the root stays and the badge goes.
        EXPECT_EQ(k.on(k.s->accessType), c.granted);
        EXPECT_EQ(k.on(k.s->scannerButton), !c.granted);
        EXPECT_TRUE(k.on(k.s->scannerBar));  // stays up after a denial until the next scan
    }
}

TEST(EyeScanner_HandlerTest, TheDrawComesFromTheSeededGenerator) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        EyeScanner k(0, 4, seed);
        // A second generator with the same seed repeats the scene's first draw, so this holds only
        // while nothing else draws before the scan does. Of 0..3, two values grant and two deny.
        const bool granted = engine::Random(seed).range(0, 4) <= 1;
        k.s->startScanner();
        k.scene.step(kScanFrames);
        EXPECT_EQ(k.badge(), granted ? "granted" : "denied") << "seed " << seed;
    }
}

TEST(EyeScanner_HandlerTest, LightBlinksOnlyWhileShownAndEachScanStartsANewCycle) {
    // From 2 to below 3 can only give 2, a denial, which brings the scan button back for the
    // second half of the test.
    EyeScanner k(2, 3);
    k.s->startScanner();
    for (const char* expected : {"light_on", "light_off", "light_on", "light_off"}) {
        EXPECT_EQ(k.light(), expected);
        // 15 frames are the 0.25 s blinking delay. Four phases use 60 frames, which the step after
        // the loop takes off the scan length.
        k.scene.step(15);
    }
    k.scene.step(kScanFrames - 60);
    EXPECT_FALSE(k.on(k.s->scanBlinker));
    EXPECT_EQ(k.blink->runningSequences(), 0);

    k.scene.step(kResultFrames);  // denied: the scan button is back
    ASSERT_TRUE(k.on(k.s->scannerButton));
    // Cleared so that "light_on" must come from the new cycle and cannot be left over from the
    // last one. A single running sequence shows that the old cycle did not survive beside it.
    k.blink->lightOn_Off->sprite = {};
    k.s->startScanner();
    EXPECT_EQ(k.light(), "light_on");
    EXPECT_EQ(k.blink->runningSequences(), 1);
}

}  // namespace
}  // namespace game
