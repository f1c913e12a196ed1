#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
    const Frame f = worldFrame();
    return ColliderShape::box(f.origin, f.axes, 0.5f * glm::abs(size) * f.scale);
}

}  // namespace engine
