/*
 * Describes a sphere as a round shape whose two points are both the frame's origin.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::shapeIn(const Frame& f) const {
    const float scale = std::max(f.scale.x, std::max(f.scale.y, f.scale.z));
    return ColliderShape::round(f.origin, f.origin, std::abs(radius) * scale);
}

}  // namespace engine
