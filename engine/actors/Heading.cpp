/*
 * Reduces directions to the ground plane and turns objects along them.
 */
#include "engine/actors/Heading.h"

#include "engine/core/GameObject.h"

namespace engine {

glm::vec3 flatDirection(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    // Near-vertical input gives an exact zero, which callers compare against, instead of a
    // division by almost nothing.
    return length > 1e-6f ? flat / length : glm::vec3(0.0f);
}

void faceDirection(GameObject& object, const glm::vec3& direction) {
    const glm::vec3 flat = flatDirection(direction);
    if (flat != glm::vec3(0.0f)) object.lookAt(object.position() + flat);
}

}  // namespace engine
