#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A text box. The game fills it from code (keypads); it takes presses so that what lies
// under it is not pressed.
class InputField : public Component {
public:
    ENGINE_TYPE(InputField)
    static void describe(Describe<InputField>& d);

    std::string text;
    int32_t characterLimit = 0;  // 0: no limit

    // Sets the text, cut to the character limit.
    void setText(std::string value);
};

}  // namespace engine
