#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// A pointer event as behaviours receive it; positions in the 1280x720 reference canvas,
// origin bottom left.
struct PointerEvent {
    int pointer = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
    GameObject* target = nullptr;   // the object the press belongs to
};

}  // namespace engine
