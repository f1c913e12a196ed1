#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A line or block of text drawn in its rectangle. Alignment names: "upper-left",
// "upper-center", "upper-right", "middle-left", "middle-center", "middle-right",
// "lower-left", "lower-center", "lower-right"; the renderer treats others as centred.
class Text : public Component {
public:
    ENGINE_TYPE(Text)
    static void describe(Describe<Text>& d);

    std::string text;
    int32_t fontSize = 14;
    glm::vec4 colour{0.196f, 0.196f, 0.196f, 1.0f};
    std::string alignment = "middle-center";
};

}  // namespace engine
