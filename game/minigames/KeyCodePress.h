#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

// The vault keypad. On its first frame it makes up a code and writes it after the text of
// one of the hints on the wall; the player types digits, confirms, and the code box turns
// green (right) or red (wrong). Cancel clears the entry and locks the digits for 2 s. A
// right code closes the keypad half a second later; nothing else leaves it.
class KeyCodePress : public engine::Behaviour {
public:
    ENGINE_TYPE(KeyCodePress)
    static void describe(engine::Describe<KeyCodePress>& d);

    std::vector<int32_t> keysPressed;   // the entry buffer; 4 places after a cancel
    std::vector<int32_t> vaultkeyCode;  // its length is the code's
    std::vector<int32_t> fakeKeyCodes_1, fakeKeyCodes_2;
    std::vector<engine::Ref<engine::Button>> keys;
    int32_t arrayIndex = 0;   // digits typed
    int32_t arrayLength = 0;  // most digits accepted
    int32_t confirmationIndex = 0;
    engine::Ref<engine::Button> confirmButton_Scene;
    std::vector<engine::Ref<engine::Text>> keyCodeHint;
    engine::Ref<engine::InputField> textkeyCodeEnteredTextField;
    int32_t RandomHintNumber = 0;
    engine::Ref<engine::AudioSource> wrongKeyCode, rightKeyCode;
    engine::Ref<engine::Image> CodeBox;

    void start() override;
    void keyCodePressed(int32_t temp);
    void confirmButton();
    void flushMemory();
    void assignOtherHints(int32_t temp);
    engine::Sequence delayedKeyBehavior();
    engine::Sequence Keypaddoff();

private:
    void makeCode();
    bool digitMatches();
    void appendToHint(int32_t hint, int32_t digit);
    void appendToEntry(int32_t digit);
    void clearEntry();
    void paintBox(float r, float g, float b);
    void setKeysInteractable(bool on);
    void setConfirmInteractable(bool on);
    void playSound(const engine::Ref<engine::AudioSource>& source, const char* field, bool play);
};

}  // namespace game
