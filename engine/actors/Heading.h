#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// Actors move on the ground plane and turn about the world's up axis only.

// The direction on the ground plane (y dropped), unit length; zero when it has none.
glm::vec3 flatDirection(const glm::vec3& v);

// Turns the object about the up axis so that its forward follows the ground-plane part of
// `direction`; leaves it as it is when that part is zero.
void faceDirection(GameObject& object, const glm::vec3& direction);

}  // namespace engine
