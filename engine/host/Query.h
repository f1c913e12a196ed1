#pragma once
#include <glm/glm.hpp>
#include <optional>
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
    // The centre of its rectangle on the reference canvas: where a finger presses a widget.
    glm::vec2 center{0.0f};
    // What its Text (or else its InputField) reads; empty when it has neither.
    std::optional<std::string> text;
    // The volume its sound source is heard at: 0 while it is not playing, is muted or no
    // active listener hears it; empty when it has no sound source.
    std::optional<float> heard;
};

// One registered field of an object's component, read by name as a scene file would write
// it: its value as JSON text, or what was missing.
struct FieldReading {
    enum class Missing { Nothing, Object, Component, Field };
    Missing missing = Missing::Object;
    std::string json;
};

// An on-screen stick as a finger would drag it.
struct JoystickView {
    std::string path;
    glm::vec2 center{0.0f};
    float radius = 0.0f;  // how far the knob goes from the centre, in canvas units
};

// A solid that does not move (a wall, a building, a parked car), as its box in the world.
struct SolidBox {
    std::string path;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

}  // namespace engine
