#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around the centre, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    ENGINE_TYPE(BoxCollider)
    static void describe(Describe<BoxCollider>& d) {
        Collider::describe(d);
        ENGINE_FIELD(d, size);
    }

    glm::vec3 size{1.0f};

protected:
    ColliderShape shapeIn(const Frame& f) const override;
    glm::vec3 sizeFields() const override { return size; }
};

}  // namespace engine
