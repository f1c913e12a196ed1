// The vault keypad: the code and its hint from the seeded draws, typing, confirming with its
// log lines, colours and sounds, cancelling with its lock, closing after a right code, the
// decoy hints, and an entry buffer that is never overrun.
#include <gtest/gtest.h>

#include <set>

#include "engine/media/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/minigames/KeyCodePress.h"
#include "game/tests/minigames/MiniGameWorld.h"

namespace game {
namespace {

using test::MiniGameWorld;

// Each test builds a Keypad, which puts a KeyCodePress together with its buttons, texts and
// sounds, wakes it and runs one frame, so the code is already drawn when the test body begins.
// Digits then go in through type, the pad's own methods are called directly, and the results are
// read from its fields, its widgets and the captured log. Delays are counted in frames, 60 to the
// second, and pass only while the scene is stepped.
const glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};
// The empty middle text shows that the code is also written to a hint that has no words of its
// own. The number of texts must match the hint draw, which picks one of three.
const std::vector<std::string> kHintTexts = {"Note: ", "", "Code "};

struct Keypad {
    // The buffer size and arrayLength are separate so that a test can make them disagree. The code
    // and both decoys have four places whatever the buffer holds.
    explicit Keypad(uint64_t seed, size_t buffer = 4, int32_t arrayLength = 4) : scene(seed) {
        engine::GameObject* root = scene.make("Keypad");
        pad = root->addComponent<KeyCodePress>();
        pad->keysPressed.assign(buffer, 0);
        pad->vaultkeyCode.assign(4, 0);
        pad->fakeKeyCodes_1.assign(4, 0);
        pad->fakeKeyCodes_2.assign(4, 0);
        pad->arrayLength = arrayLength;
        for (const std::string& text : kHintTexts) {
            auto* hint = scene.make("Hint", root)->addComponent<engine::Text>();
            hint->text = text;
            pad->keyCodeHint.emplace_back(hint);
        }
        // Nine keys, 0 to 8, which are the digits a code can contain.
        for (int digit = 0; digit <= 8; ++digit)
            pad->keys.emplace_back(scene.make("Key" + std::to_string(digit), root)->addComponent<engine::Button>());
        pad->confirmButton_Scene = scene.make("Confirm", root)->addComponent<engine::Button>();
        // Starts disabled, so a later true from confirmable can only come from the pad enabling
        // it.
        pad->confirmButton_Scene->interactable = false;
        pad->textkeyCodeEnteredTextField = scene.make("Entry", root)->addComponent<engine::InputField>();
        pad->CodeBox = scene.make("CodeBox", root)->addComponent<engine::Image>();
        pad->wrongKeyCode = scene.sound(*scene.make("Wrong", root), "wrong");
        pad->rightKeyCode = scene.sound(*scene.make("Right", root), "right");
        // Everything above must be set before this call, because it ends the build and wakes the
        // pad.
        scene.wake();
        scene.step();
    }

    void type(const std::vector<int32_t>& digits) {
        // Calls the pad directly instead of clicking its buttons, so digits arrive even while the
        // keys are locked.
        for (int32_t d : digits) pad->keyCodePressed(d);
    }
    bool confirmable() const { return pad->confirmButton_Scene->interactable; }
    const std::string& entry() const { return pad->textkeyCodeEnteredTextField->text; }
    const glm::vec4& box() const { return pad->CodeBox->colour; }
    // True only if no key can be pressed. A false result therefore proves just that at least one
    // key is free.
    bool keysLocked() const {
        for (const auto& key : pad->keys)
            if (key->interactable) return false;
        return true;
    }
    std::string hint(size_t i) const { return pad->keyCodeHint[i]->text; }

    MiniGameWorld scene;
    // Belongs to an object in the scene's world, so it is valid only as long as scene is.
    KeyCodePress* pad;
};

// Joins the digits without separators and keeps leading zeros: {0, 4, 1, 7} gives "0417".
std::string digitsOf(const std::vector<int32_t>& code) {
    std::string s;
    for (int32_t d : code) s += std::to_string(d);
    return s;
}

TEST(KeyCodePressTest, MakesTheCodeAndDecoysFromTheSeededDrawsAndWritesTheCodeAfterItsHint) {
    std::set<int32_t> hintsUsed, digitsSeen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Keypad k(seed);
        // The same generator and order: the hint, then code, decoy and decoy for each place.
        engine::Random expected(seed);
        // The upper bound is excluded: this gives 0 to 2, and the digit draws below give 0 to 8.
        const int32_t hint = expected.range(0, 3);
        std::vector<int32_t> code, fake1, fake2;
        for (int i = 0; i < 4; ++i) {
            // The three draws alternate place by place. Drawing the whole code first would use the
            // same thirteen numbers but put them in different places.
            code.push_back(expected.range(0, 9));
            fake1.push_back(expected.range(0, 9));
            fake2.push_back(expected.range(0, 9));
        }
        // Stops at the first seed whose hint differs, since every later draw would then be suspect
        // too.
        ASSERT_EQ(k.pad->RandomHintNumber, hint) << "seed " << seed;
        EXPECT_EQ(k.pad->vaultkeyCode, code);
        EXPECT_EQ(k.pad->fakeKeyCodes_1, fake1);
        EXPECT_EQ(k.pad->fakeKeyCodes_2, fake2);
        // With hint 2 and code 1, 0, 5, 8 the last text must read "Code 1058" while the other two
        // stay as they were.
        for (size_t i = 0; i < kHintTexts.size(); ++i)
            EXPECT_EQ(k.hint(i), int32_t(i) == hint ? kHintTexts[i] + digitsOf(code) : kHintTexts[i]);
        hintsUsed.insert(hint);
        digitsSeen.insert(code.begin(), code.end());
    }
    EXPECT_EQ(hintsUsed, (std::set<int32_t>{0, 1, 2}));
    // The set is ordered, so its first and last elements are the smallest and largest of the 240
    // digits drawn.
    EXPECT_EQ(*digitsSeen.begin(), 0);
    EXPECT_EQ(*digitsSeen.rbegin(), 8);  // never a 9
}

TEST(KeyCodePressTest, RightCodeTurnsGreenLogsAndClosesHalfASecondLater) {
    Keypad k(7);
    const std::vector<int32_t> code = k.pad->vaultkeyCode;
    // Three of four digits leave the buffer short, so confirming must still be off. The fourth
    // turns it on.
    k.type({code[0], code[1], code[2]});
    EXPECT_FALSE(k.confirmable());
    k.type({code[3]});
    EXPECT_TRUE(k.confirmable());
    EXPECT_EQ(k.entry(), digitsOf(code));

    const size_t mark = k.scene.logLines.size();
    k.pad->confirmButton();
    EXPECT_FALSE(k.confirmable());
    EXPECT_EQ(k.box(), kGreen);
    // One loop line appears for each matching place, and a confirmation index equal to the array
    // index of 4 means that all of them matched.
    EXPECT_EQ(k.scene.logSince(mark),
              (std::vector<std::string>{"4 is code in for loop", "4 is code in for loop", "4 is code in for loop",
                                        "4 is code in for loop", "4 is arrayIndex 4 is confirmation Index",
                                        "before child", "after child", "Code confirmed"}));
    EXPECT_FALSE(k.pad->rightKeyCode->isPlaying());  // started and stopped in one step
    EXPECT_FALSE(k.pad->wrongKeyCode->isPlaying());

    // Half a second is 30 frames: the pad is still open after 29 and closes on the next one.
    k.scene.step(29);
    EXPECT_TRUE(k.pad->gameObject().activeSelf());
    k.scene.step();
    EXPECT_FALSE(k.pad->gameObject().activeSelf());
    EXPECT_EQ(k.entry(), "");
    EXPECT_EQ(k.box(), kWhite);
    EXPECT_EQ(k.scene.loggedCount("Off mai"), 1);
}

TEST(KeyCodePressTest, WrongDigitTurnsRedAndKeepsItsPlaceUntilCancelled) {
    Keypad k(7);
    std::vector<int32_t> typed = k.pad->vaultkeyCode;
    // Always gives a different digit that is still within 0 to 8: 3 becomes 4, and 8 wraps round
    // to 0.
    typed[2] = (typed[2] + 1) % 9;
    k.type(typed);
    const size_t mark = k.scene.logLines.size();
    k.pad->confirmButton();
    EXPECT_EQ(k.box(), kRed);
    EXPECT_TRUE(k.pad->wrongKeyCode->isPlaying());
    // Places 0 and 1 match and the comparison stops at place 2, which is why the log below has
    // three loop lines and not four.
    EXPECT_EQ(k.pad->confirmationIndex, 2);
    EXPECT_EQ(k.scene.logSince(mark),
              (std::vector<std::string>{"4 is code in for loop", "4 is code in for loop", "4 is code in for loop",
                                        "before child in for loop", "after child in foor loop",
                                        "4 is arrayIndex 2 is confirmation Index"}));

    // A press on the full buffer adds nothing but allows confirming again, which finds the
    // same difference.
    k.type({5});
    EXPECT_EQ(k.pad->keysPressed, typed);
    EXPECT_EQ(k.entry(), digitsOf(typed));
    EXPECT_TRUE(k.confirmable());
    k.pad->confirmButton();
    EXPECT_EQ(k.pad->confirmationIndex, 2);
    EXPECT_EQ(k.box(), kRed);
    // Four times the closing delay of a right code, so a close started by mistake would have shown
    // by now.
    k.scene.advance(2.0);
    EXPECT_TRUE(k.pad->gameObject().activeSelf());
}

TEST(KeyCodePressTest, CancelClearsToFourPlacesAndEachCancelLocksTheDigitsForTwoSeconds) {
    Keypad k(7, 6, 6);
    k.type({1, 2, 3, 4, 5, 6});
    k.pad->confirmButton();
    const size_t mark = k.scene.logLines.size();
    k.pad->flushMemory();
    // The buffer had six places before the cancel and has four after it.
    EXPECT_EQ(k.pad->keysPressed, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(k.pad->arrayIndex, 0);
    EXPECT_EQ(k.pad->confirmationIndex, 0);
    EXPECT_EQ(k.entry(), "");
    EXPECT_EQ(k.box(), kWhite);
    EXPECT_TRUE(k.keysLocked());
    EXPECT_EQ(k.scene.logSince(mark), (std::vector<std::string>{"Code cancell Pressed", "Code cancell"}));

    k.scene.advance(1.0);
    k.pad->flushMemory();  // a second lock beside the first
    // The first lock is 60 frames old here. These 59 bring it to 119, and the single step below
    // completes its 120 frames, or two seconds.
    k.scene.step(59);
    EXPECT_TRUE(k.keysLocked());
    k.scene.step();
    EXPECT_FALSE(k.keysLocked());  // the earlier lock has ended
    EXPECT_EQ(k.scene.loggedCount("Code cancelled"), 1);
    // The second lock was 60 frames old, so another second ends it and logs its own line.
    k.scene.advance(1.0);
    EXPECT_EQ(k.scene.loggedCount("Code cancelled"), 2);

    // After the cancel the 4-place buffer fills and confirms a 4-digit code.
    k.type(k.pad->vaultkeyCode);
    EXPECT_TRUE(k.confirmable());
    k.pad->confirmButton();
    EXPECT_EQ(k.box(), kGreen);
}

TEST(KeyCodePressTest, TypingNeverWritesPastTheEntryBufferWhateverArrayLengthSays) {
    struct Case {
        size_t buffer;
        int32_t arrayLength;
        // The smaller of buffer and arrayLength: 4 and 10 stop at 4, while 4 and 2 stop at 2.
        int32_t typedIndex;
        std::string entry;
        bool confirmable;
    };
    const Case cases[] = {
        {4, 4, 4, "1234", true},   // the usual keypad
        {4, 10, 4, "1234", true},  // a longer limit stops at the buffer's end
        {2, 4, 2, "12", true},
        {4, 2, 2, "12", false},  // a shorter limit never fills the buffer
    };
    for (const Case& c : cases) {
        Keypad k(3, c.buffer, c.arrayLength);
        // Six digits are more than any of the buffers can hold.
        k.type({1, 2, 3, 4, 5, 6});
        EXPECT_EQ(k.pad->keysPressed.size(), c.buffer);
        EXPECT_EQ(k.pad->arrayIndex, c.typedIndex);
        EXPECT_EQ(k.entry(), c.entry);
        EXPECT_EQ(k.confirmable(), c.confirmable) << "buffer " << c.buffer << ", arrayLength " << c.arrayLength;
    }
}

TEST(KeyCodePressTest, DecoyHintsGoToTheOtherTwoOfThreeHints) {
    struct Case {
        // The argument given to assignOtherHints. It is set apart from rightHint so that the two
        // can disagree.
        int32_t temp;
        int32_t rightHint;
        std::vector<std::string> hints;
    };
    const Case cases[] = {
        {0, 0, {"", "111", "222"}}, {1, 1, {"111", "", "222"}}, {2, 2, {"111", "222", ""}},
        {3, 0, {"", "", ""}},       {0, 2, {"", "", ""}},  // the decoys' hints lie past the last: skipped
    };
    for (const Case& c : cases) {
        Keypad k(5);
        // Removes the code written at the start, so that any text found afterwards was put there
        // by assignOtherHints.
        for (const auto& hint : k.pad->keyCodeHint) hint->text.clear();
        k.pad->fakeKeyCodes_1 = {1, 1, 1};
        k.pad->fakeKeyCodes_2 = {2, 2, 2};
        k.pad->RandomHintNumber = c.rightHint;
        k.pad->assignOtherHints(c.temp);
        EXPECT_EQ((std::vector<std::string>{k.hint(0), k.hint(1), k.hint(2)}), c.hints) << "temp " << c.temp;
    }
}

}  // namespace
}  // namespace game
