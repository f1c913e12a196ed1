#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; its radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    ENGINE_TYPE(SphereCollider)
    static void describe(Describe<SphereCollider>& d) {
        Collider::describe(d);
        ENGINE_FIELD(d, radius);
    }

    float radius = 0.5f;

protected:
    ColliderShape shapeIn(const Frame& f) const override;
    glm::vec3 sizeFields() const override { return glm::vec3(radius, 0.0f, 0.0f); }
};

}  // namespace engine
