/*
 * Holds the text of a box and shortens what setText() is given.
 */
#include "engine/ui/InputField.h"

namespace engine {

void InputField::describe(Describe<InputField>& d) {
    d.field("text", &InputField::text);
    d.field("characterLimit", &InputField::characterLimit);
}

void InputField::setText(std::string value) {
    // Counts bytes: with limit 4, "12345" becomes "1234". A negative limit also means none.
    if (characterLimit > 0 && value.size() > static_cast<size_t>(characterLimit)) value.resize(characterLimit);
    text = std::move(value);
}

}  // namespace engine
