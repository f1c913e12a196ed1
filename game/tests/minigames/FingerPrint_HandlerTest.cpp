// The fingerprint scanner: press and release, the chain of 0.2 s checks, the decision draw
// between the bounds as named, granted and denied, the text animation and the closing 2 s
// after a grant.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/minigames/FingerPrint_Handler.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using test::MiniGameWorld;

// Drives the fingerprint scanner through its pad events and counts frames until the badge appears.
// Holding the pad runs one check every 12 frames, and the decision falls one interval after the
// configured number of checks. Releasing earlier cancels the chain, while the closing that follows
// a grant can no longer be cancelled. The helper struct builds the scanner with chosen bounds, so
// most tests know the result in advance, and one compares it with the seeded generator.
constexpr int kFramesPerCheck = 12;  // 0.2 s

struct Scanner {
    // The defaults give two checks and a scanner that is allowed to decide. With inDelay true a
    // press still scans but no decision follows.
    Scanner(int32_t upperLimit, int32_t lowerLimit, int32_t checks = 2, bool inDelay = false, uint64_t seed = 1)
        : scene(seed) {
        engine::GameObject* root = scene.make("Scanner");
        s = root->addComponent<FingerPrint_Handler>();
        s->maxFingerDetectors = checks;
        s->upperLimit = upperLimit;
        s->lowerLimit = lowerLimit;
        s->inDelay = inDelay;
        // The panel sits between the root and the parts because a grant closes both, and the tests
        // look at each one's own active flag.
        panel = scene.make("Panel", root);
        s->greenBar = scene.make("GreenBar", panel, false);
        s->redLight = scene.make("RedLight", panel);
        s->redLight->addComponent<engine::Image>();
        s->accessButton = scene.make("Badge", panel, false);
        s->accessButton->addComponent<engine::Image>();
        engine::GameObject* finger = scene.make("Finger", panel);
        s->fadedFinger = finger->addComponent<engine::Image>();
        // The outline shares the finger's object, so it can be reached through fadedFinger. It
        // starts disabled, and a grant must enable it.
        finger->addComponent<engine::Outline>()->setEnabled(false);
        s->scanningText = scene.make("ScanningText", panel, false)->addComponent<engine::Text>();
        s->redOn = {"red_on"};
        s->redOFF = {"red_off"};
        s->accessGranted = {"granted"};
        s->accessDenied = {"denied"};
        scene.wake();
        scene.step();
    }

    void press() { s->fingerPrintScanner_State("Down"); }
    void release() { s->fingerPrintScanner_State("Up"); }
    bool badge() const { return s->accessButton->activeSelf(); }
    std::string badgePicture() const { return s->accessButton->getComponent<engine::Image>()->sprite.name; }
    std::string light() const { return s->redLight->getComponent<engine::Image>()->sprite.name; }
    bool textShown() const { return s->scanningText->gameObject().activeSelf(); }
    bool open() const { return s->gameObject().activeSelf(); }
    // Frames of holding until the badge shows, or -1 within `limit`.
    int framesToDecision(int limit = 600) {
        // Counts from 1, so the result is the number of frames stepped, including the one that
        // showed the badge. A badge that was already up would give 1, so call this only while it
        // is hidden.
        for (int frame = 1; frame <= limit; ++frame) {
            scene.step();
            if (badge()) return frame;
        }
        return -1;
    }

    MiniGameWorld scene;
    FingerPrint_Handler* s;
    engine::GameObject* panel;
};

TEST(FingerPrint_HandlerTest, AFullHoldDecidesByTheDrawBetweenTheBoundsAsNamed) {
    struct Case {
        int32_t upperLimit, lowerLimit;
        bool granted;
    };
    // The draw is upperLimit <= r < lowerLimit; only r == 1 grants.
    const Case cases[] = {{1, 2, true}, {0, 1, false}, {2, 6, false}, {2, 1, false}};
    for (const Case& c : cases) {
        for (int32_t checks : {0, 2, 4}) {
            Scanner k(c.upperLimit, c.lowerLimit, checks);
            k.press();
            EXPECT_TRUE(k.s->greenBar->activeSelf());
            EXPECT_EQ(k.light(), "red_on");
            // One interval more than the checks: 0, 2 and 4 checks decide after 12, 36 and 60
            // frames.
            EXPECT_EQ(k.framesToDecision(), (checks + 1) * kFramesPerCheck) << checks << " checks";
            EXPECT_FALSE(k.s->greenBar->activeSelf());
            EXPECT_FALSE(k.textShown());
            EXPECT_EQ(k.badgePicture(), c.granted ? "granted" : "denied");
            EXPECT_EQ(k.s->fadedFinger->colour, c.granted ? glm::vec4(0.3f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f));
            EXPECT_EQ(k.s->fadedFinger->gameObject().getComponent<engine::Outline>()->enabled(), c.granted);

            // On frame 119 after the decision the scanner is still open. Frame 120 closes it after
            // a grant, and after a denial it stays.
            k.scene.step(2 * 60 - 1);
            EXPECT_TRUE(k.open());
            k.scene.step();
            EXPECT_EQ(k.open(), !c.granted);
            EXPECT_EQ(k.panel->activeSelf(), !c.granted);
        }
    }
}

TEST(FingerPrint_HandlerTest, TheDrawComesFromTheSeededGenerator) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Scanner k(0, 3, 1, false, seed);
        // Repeats the scene's first draw from the same seed. Only 1 of the values 0..2 grants.
        const bool granted = engine::Random(seed).range(0, 3) == 1;
        k.press();
        // One check and the deciding interval make 24 frames.
        k.scene.step(2 * kFramesPerCheck);
        EXPECT_EQ(k.badgePicture(), granted ? "granted" : "denied") << "seed " << seed;
    }
}

TEST(FingerPrint_HandlerTest, ReleaseBeforeTheLastCheckReturnsToIdleAndANewPressStartsFromZero) {
    Scanner k(1, 2, 3);
    k.press();
    // After 36 frames all three checks are counted, but the decision would only come at 48.
    // Letting go in this last interval must still cancel it.
    k.scene.step(3 * kFramesPerCheck);
    EXPECT_EQ(k.s->inFingerDetectors, 3);
    k.release();
    EXPECT_FALSE(k.s->fingerPrintDetected);
    EXPECT_EQ(k.s->inFingerDetectors, 0);
    EXPECT_FALSE(k.s->greenBar->activeSelf());
    EXPECT_EQ(k.light(), "red_off");
    EXPECT_FALSE(k.textShown());
    EXPECT_EQ(k.s->runningSequences(), 0);
    // Far longer than the 12 frames that were left, so a decision still pending would show its
    // badge here.
    k.scene.advance(3.0);
    EXPECT_FALSE(k.badge());

    k.press();
    // The full 48 frames again: none of the earlier progress is kept.
    EXPECT_EQ(k.framesToDecision(), 4 * kFramesPerCheck);
}

TEST(FingerPrint_HandlerTest, WithInDelaySetAPressScansButNeverDecides) {
    // With no checks and bounds that can only grant, the badge would appear after 12 frames if
    // inDelay did not hold it back.
    Scanner k(1, 2, 0, true);
    k.press();
    EXPECT_TRUE(k.s->greenBar->activeSelf());
    EXPECT_EQ(k.light(), "red_on");
    EXPECT_TRUE(k.textShown());
    EXPECT_EQ(k.framesToDecision(300), -1);
    EXPECT_TRUE(k.textShown());
    // An unknown state name is ignored, so the press stays detected.
    k.s->fingerPrintScanner_State("Sideways");  // not a pad event
    EXPECT_TRUE(k.s->fingerPrintDetected);
}

TEST(FingerPrint_HandlerTest, ScanningTextCyclesItsDotsEveryTenthOfASecondUntilTheBadge) {
    Scanner k(2, 3, 4);
    k.press();
    const std::string expected[] = {"SCANNING.", "SCANNING..", "SCANNING...", "SCANNING."};
    for (const std::string& text : expected) {
        EXPECT_TRUE(k.textShown());
        EXPECT_EQ(k.s->scanningText->text, text);
        // Six frames are the tenth of a second between two texts. The fourth text is the first one
        // again.
        k.scene.step(6);
    }
    // Four checks decide at frame 60. The loop used 24 frames and this second brings it to 84, so
    // the badge is up.
    k.scene.advance(1.0);  // denied
    EXPECT_TRUE(k.badge());
    EXPECT_FALSE(k.textShown());
    // A further second shows that the text animation has ended for good and does not switch the
    // text on again.
    k.scene.advance(1.0);
    EXPECT_FALSE(k.textShown());
}

TEST(FingerPrint_HandlerTest, TheScannerClosesTwoSecondsAfterAGrantWhateverHappensMeanwhile) {
    Scanner k(1, 2, 0);
    k.press();
    ASSERT_EQ(k.framesToDecision(), kFramesPerCheck);
    // Uses 30 of the 120 frames before closing, which leaves the 90 stepped below.
    k.scene.advance(0.5);
    // Hides the badge but does not stop the closing, which is still counted from the first grant
    // even though a new scan begins.
    k.release();
    EXPECT_FALSE(k.badge());
    k.press();  // a new scan
    EXPECT_TRUE(k.textShown());
    k.scene.step(90 - 1);
    EXPECT_TRUE(k.open());
    k.scene.step();
    EXPECT_FALSE(k.open());
    EXPECT_FALSE(k.panel->activeSelf());
}

}  // namespace
}  // namespace game
