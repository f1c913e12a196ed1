/*
 * Describes the box's fields and cuts text set from code.
 */
#include "engine/ui/InputField.h"

namespace engine {

void InputField::describe(Describe<InputField>& d) {
    ENGINE_FIELD(d, text);
    ENGINE_FIELD(d, characterLimit);
}

void InputField::setText(std::string value) {
    // Counts chars, not glyphs; a limit of zero or less cuts nothing.
    if (characterLimit > 0 && value.size() > static_cast<size_t>(characterLimit)) value.resize(characterLimit);
    text = std::move(value);
}

}  // namespace engine
