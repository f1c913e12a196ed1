#pragma once
#include <glm/glm.hpp>

namespace engine {

// A collider's volume in world space. Two kinds cover the three colliders: an oriented box,
// and a "round" volume (every point within radius of the segment a-b), which is a sphere
// when a == b and a capsule otherwise.
struct ColliderShape {
    enum class Kind { Box, Round };
    Kind kind = Kind::Round;
    // Box: centre, unit axes (columns) and half extents along them.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};
    // Round: the core segment and the radius around it.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    static ColliderShape box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
    static ColliderShape round(const glm::vec3& a, const glm::vec3& b, float radius);

    void translate(const glm::vec3& by);
    void bounds(glm::vec3& min, glm::vec3& max) const;
    // p itself when inside.
    glm::vec3 closestPoint(const glm::vec3& p) const;
    bool contains(const glm::vec3& p) const;
    // First entry along the unit direction within maxDistance. A ray that starts inside the
    // volume does not hit it, so a cast from inside the caster's own collider ignores it.
    bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                 glm::vec3& normal) const;
    bool overlaps(const ColliderShape& other) const;
    // For a round shape: the smallest move that takes it out of other (zero when apart).
    glm::vec3 separation(const ColliderShape& other) const;
};

// Room for rounding in tests against the bounds min..max, which only skip an exact test that
// could not find anything: well above float error at the coordinates in play.
float boundsSlack(const glm::vec3& min, const glm::vec3& max);

}  // namespace engine
