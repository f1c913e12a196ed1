/*
 * Builds the box's shape from its frame; negative sizes count as positive.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shapeIn(const Frame& f) const {
    return ColliderShape::box(f.origin, f.axes, 0.5f * glm::abs(size) * f.scale);
}

}  // namespace engine
