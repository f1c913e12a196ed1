#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// Base of the box, sphere and capsule colliders: trigger volume or solid, with an enabled
// flag; its layer is its object's layer.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset

    // World-space bounds, for the broad phase and for tests.
    virtual void worldBounds(glm::vec3& min, glm::vec3& max) const = 0;
    // Closest point of the collider's volume to p (p itself when inside), world space.
    virtual glm::vec3 closestPoint(const glm::vec3& p) const = 0;
    // Ray hit in world space: distance along the unit direction, or false.
    virtual bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                         glm::vec3& normal) const = 0;

    // The body that carries this collider (on its object or an ancestor), if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    template <class T>
    static void describe(Describe<T>& d) {
        d.field("isTrigger", &Collider::isTrigger);
        d.field("center", &Collider::center);
    }
};

}  // namespace engine
