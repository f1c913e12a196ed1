#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class GameObject;

// A route: the world positions of a path object's children in order, or, without a path
// object, a list of world points. Read fresh each time, so a moved path takes effect.
struct Waypoints {
    const GameObject* path = nullptr;
    const std::vector<glm::vec3>* points = nullptr;

    size_t size() const;
    glm::vec3 at(size_t index) const;  // index below size()
};

}  // namespace engine
