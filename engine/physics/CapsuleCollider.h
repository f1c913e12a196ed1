#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's local y: height is end to end, caps included. The height
// follows the y scale, the radius the larger of the x and z scales.
class CapsuleCollider : public Collider {
public:
    ENGINE_TYPE(CapsuleCollider)
    static void describe(Describe<CapsuleCollider>& d) {
        Collider::describe(d);
        ENGINE_FIELD(d, radius);
        ENGINE_FIELD(d, height);
    }

    float radius = 0.5f;
    float height = 2.0f;

protected:
    ColliderShape shapeIn(const Frame& f) const override;
    glm::vec3 sizeFields() const override { return glm::vec3(radius, height, 0.0f); }
};

}  // namespace engine
