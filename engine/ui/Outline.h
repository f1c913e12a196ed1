#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// An outline drawn around the image or text on the same object while the component is
// enabled.
class Outline : public Component {
public:
    ENGINE_TYPE(Outline)
    static void describe(Describe<Outline>& d);

    glm::vec4 effectColour{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
