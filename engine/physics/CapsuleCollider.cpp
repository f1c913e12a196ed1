#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::shapeIn(const Frame& f) const {
    const float r = std::abs(radius) * std::max(f.scale.x, f.scale.z);
    // A height below two radii leaves a sphere.
    const float halfCore = std::max(0.0f, 0.5f * std::abs(height) * f.scale.y - r);
    const glm::vec3 up = f.axes[1] * halfCore;
    return ColliderShape::round(f.origin - up, f.origin + up, r);
}

}  // namespace engine
