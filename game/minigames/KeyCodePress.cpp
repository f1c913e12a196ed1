#include "game/minigames/KeyCodePress.h"

#include <string>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Sequence;
using Self = KeyCodePress;

namespace {

constexpr size_t kBufferAfterCancel = 4;
constexpr int32_t kDigitsDrawnBelow = 9;  // digits 0 to 8: the code never holds a 9

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, keysPressed);
    ENGINE_FIELD(d, vaultkeyCode);
    ENGINE_FIELD(d, fakeKeyCodes_1);
    ENGINE_FIELD(d, fakeKeyCodes_2);
    ENGINE_FIELD(d, keys);
    ENGINE_FIELD(d, arrayIndex);
    ENGINE_FIELD(d, arrayLength);
    ENGINE_FIELD(d, confirmationIndex);
    ENGINE_FIELD(d, confirmButton_Scene);
    ENGINE_FIELD(d, keyCodeHint);
    ENGINE_FIELD(d, textkeyCodeEnteredTextField);
    ENGINE_FIELD(d, RandomHintNumber);
    ENGINE_FIELD(d, wrongKeyCode);
    ENGINE_FIELD(d, rightKeyCode);
    ENGINE_FIELD(d, CodeBox);
    ENGINE_METHOD(d, keyCodePressed);
    ENGINE_METHOD(d, confirmButton);
    ENGINE_METHOD(d, flushMemory);
    ENGINE_METHOD(d, assignOtherHints);
    ENGINE_METHOD(d, delayedKeyBehavior);
    ENGINE_METHOD(d, Keypaddoff);
}

void Self::start() { makeCode(); }

// Any hint may hold the code. Three digits are drawn for every place of the code, one each
// for the code and the two decoys, whether or not the decoys are that long.
void Self::makeCode() {
    engine::Random& random = world().random();
    RandomHintNumber = random.range(0, int32_t(keyCodeHint.size()));
    for (size_t i = 0; i < vaultkeyCode.size(); ++i) {
        vaultkeyCode[i] = random.range(0, kDigitsDrawnBelow);
        const int32_t fake1 = random.range(0, kDigitsDrawnBelow);
        const int32_t fake2 = random.range(0, kDigitsDrawnBelow);
        if (i < fakeKeyCodes_1.size()) fakeKeyCodes_1[i] = fake1;
        if (i < fakeKeyCodes_2.size()) fakeKeyCodes_2[i] = fake2;
        appendToHint(RandomHintNumber, vaultkeyCode[i]);
    }
    if (fakeKeyCodes_1.size() < vaultkeyCode.size() || fakeKeyCodes_2.size() < vaultkeyCode.size())
        engine::checked::gap(*this, "decoy code as long as vaultkeyCode");
}

// The scene's text stays in front, with the digits right after it.
void Self::appendToHint(int32_t hint, int32_t digit) {
    const auto* entry = engine::checked::at(*this, keyCodeHint, hint, "keyCodeHint");
    if (auto* text = entry ? engine::checked::get(*this, *entry, "keyCodeHint text") : nullptr)
        text->text += std::to_string(digit);
}

void Self::assignOtherHints(int32_t temp) {
    int32_t first = 0, second = 0;
    switch (temp) {
        case 0: first = 1, second = 2; break;
        case 1: first = -1, second = 1; break;
        case 2: first = -2, second = -1; break;
        default: return;
    }
    for (size_t i = 0; i < fakeKeyCodes_1.size(); ++i) {
        appendToHint(RandomHintNumber + first, fakeKeyCodes_1[i]);
        if (const int32_t* digit = engine::checked::at(*this, fakeKeyCodes_2, int64_t(i), "fakeKeyCodes_2"))
            appendToHint(RandomHintNumber + second, *digit);
    }
}

// The digit goes in only while there is room both under arrayLength and in the buffer
// itself, whatever arrayLength the scene set. Each press on a full buffer enables confirm
// again, so a wrong code can be confirmed again.
void Self::keyCodePressed(int32_t temp) {
    if (arrayIndex < arrayLength) {
        if (arrayIndex >= 0 && size_t(arrayIndex) < keysPressed.size()) {
            keysPressed[size_t(arrayIndex)] = temp;
            appendToEntry(temp);
            arrayIndex += 1;
        } else {
            engine::checked::gap(*this, "room in keysPressed for arrayLength " + std::to_string(arrayLength));
        }
    }
    if (arrayIndex >= 0 && size_t(arrayIndex) == keysPressed.size()) setConfirmInteractable(true);
}

void Self::confirmButton() {
    setConfirmInteractable(false);
    for (size_t pass = 0; pass < keysPressed.size(); ++pass) {
        engine::log(std::to_string(arrayIndex) + " is code in for loop");
        if (confirmationIndex < 0 || size_t(confirmationIndex) >= keysPressed.size()) continue;
        if (!digitMatches()) {
            engine::log("before child in for loop");
            paintBox(1.0f, 0.0f, 0.0f);
            engine::log("after child in foor loop");
            playSound(wrongKeyCode, "wrongKeyCode", true);
            break;
        }
        confirmationIndex += 1;
    }
    engine::log(std::to_string(arrayIndex) + " is arrayIndex " + std::to_string(confirmationIndex) +
                " is confirmation Index");
    if (confirmationIndex != arrayIndex) return;
    engine::log("before child");
    paintBox(0.0f, 1.0f, 0.0f);
    engine::log("after child");
    // The sound starts and stops in one step: the green box is what confirms.
    playSound(rightKeyCode, "rightKeyCode", true);
    engine::log("Code confirmed");
    playSound(rightKeyCode, "rightKeyCode", false);
    startSequence("Keypaddoff", Keypaddoff());
}

// A code shorter than the buffer has no digit to match at its end.
bool Self::digitMatches() {
    const int32_t* expected = engine::checked::at(*this, vaultkeyCode, confirmationIndex, "vaultkeyCode");
    return expected && keysPressed[size_t(confirmationIndex)] == *expected;
}

void Self::flushMemory() {
    engine::log("Code cancell Pressed");
    clearEntry();
    startSequence("delayedKeyBehavior", delayedKeyBehavior());
    keysPressed.assign(kBufferAfterCancel, 0);
    arrayIndex = 0;
    confirmationIndex = 0;
    paintBox(1.0f, 1.0f, 1.0f);
    engine::log("Code cancell");
}

// Every cancel runs its own lock; the earliest to end unlocks the digits.
Sequence Self::delayedKeyBehavior() {
    setKeysInteractable(false);
    co_await wait(2.0f);
    setKeysInteractable(true);
    engine::log("Code cancelled");
}

Sequence Self::Keypaddoff() {
    playSound(rightKeyCode, "rightKeyCode", false);
    co_await wait(0.5f);
    clearEntry();
    paintBox(1.0f, 1.0f, 1.0f);
    engine::log("Off mai");
    gameObject().setActive(false);
}

void Self::appendToEntry(int32_t digit) {
    if (auto* field = engine::checked::get(*this, textkeyCodeEnteredTextField, "textkeyCodeEnteredTextField"))
        field->setText(field->text + std::to_string(digit));
}

void Self::clearEntry() {
    if (auto* field = engine::checked::get(*this, textkeyCodeEnteredTextField, "textkeyCodeEnteredTextField"))
        field->setText("");
}

void Self::paintBox(float r, float g, float b) {
    if (auto* box = engine::checked::get(*this, CodeBox, "CodeBox")) box->colour = {r, g, b, 1.0f};
}

void Self::setKeysInteractable(bool on) {
    for (const auto& key : keys)
        if (auto* button = engine::checked::get(*this, key, "keys entry")) button->interactable = on;
}

void Self::setConfirmInteractable(bool on) {
    if (auto* button = engine::checked::get(*this, confirmButton_Scene, "confirmButton_Scene"))
        button->interactable = on;
}

void Self::playSound(const engine::Ref<engine::AudioSource>& source, const char* field, bool play) {
    auto* sound = engine::checked::get(*this, source, field);
    if (!sound) return;
    if (play) sound->play();
    else sound->stop();
}

}  // namespace game
