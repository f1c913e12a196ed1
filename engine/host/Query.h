#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

// What a player can see of one scene object, copied out of the world: nothing in it points
// into the world, so it stays valid while the game runs on.
struct ObjectView {
    std::string path;  // "/Root/Child"
    std::string name;
    bool active = false;  // active in the hierarchy: it is in the world and drawn
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // The extent of its first enabled collider in the world, where it has one: what its mesh
    // shows of a volume or a wall.
    bool hasBounds = false;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// A solid that does not move (a wall, a building, a parked car), as its box in the world.
struct SolidBox {
    std::string path;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

}  // namespace engine
