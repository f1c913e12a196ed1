#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// While one lives, no collider's own fields (its centre and sizes) change, though objects may
// move: each collider compares its fields once, and after that only follows its object's world
// stamp. Queries hold one while they walk the colliders, and the actors' step holds one round
// every actor, as actors move objects but never resize a collider. They nest.
class ColliderFreeze {
public:
    ColliderFreeze() {
        if (depth_++ == 0) current_ = ++last_;
    }
    ~ColliderFreeze() {
        if (--depth_ == 0) current_ = 0;
    }
    ColliderFreeze(const ColliderFreeze&) = delete;
    ColliderFreeze& operator=(const ColliderFreeze&) = delete;
    // The freeze that lives, or 0.
    static uint64_t current() { return current_; }

private:
    static inline uint64_t current_ = 0;
    static inline uint64_t last_ = 0;
    static inline int depth_ = 0;
};

// Base of the box, sphere and capsule colliders: trigger volume or solid, with an enabled
// flag; its layer is its object's layer. An enabled collider on an object active in the
// hierarchy belongs to the world's PhysicsWorld; otherwise nothing touches or hits it.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset

    int layer() const { return gameObject().layer; }
    glm::vec3 worldCenter() const;
    // The volume in world space now, from the object's world pose and scale, with its bounds
    // and their slack (boundsSlack). Worked out again only when the pose or a size changed.
    struct Volume {
        ColliderShape shape;
        glm::vec3 min{0.0f}, max{0.0f};
        float slack = 0.0f;
    };
    const Volume& volume() const;
    ColliderShape worldShape() const { return volume().shape; }

    // World-space bounds, for the broad phase and for tests.
    void worldBounds(glm::vec3& min, glm::vec3& max) const;
    // Closest point of the collider's volume to p (p itself when inside), world space.
    glm::vec3 closestPoint(const glm::vec3& p) const;
    // Ray hit in world space: distance along the unit direction, or false. A ray starting
    // inside the volume does not hit it.
    bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                 glm::vec3& normal) const;

    // The body that carries this collider (on its object or an ancestor), if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    template <class T>
    static void describe(Describe<T>& d) {
        ENGINE_FIELD(d, isTrigger);
        ENGINE_FIELD(d, center);
    }

protected:
    // The world pose of the collider's centre: unit axes (columns) and the length each local
    // axis gets from the object's world scale.
    struct Frame {
        glm::vec3 origin;
        glm::mat3 axes;
        glm::vec3 scale;
    };
    Frame worldFrame() const;
    // The volume in the collider's world frame.
    virtual ColliderShape shapeIn(const Frame& frame) const = 0;
    // The kind's own size fields, so that a change to any of them is noticed.
    virtual glm::vec3 sizeFields() const = 0;

private:
    friend class PhysicsWorld;
    // The volume as last worked out and what it came from: the physics step and every query
    // ask for the volumes of many colliders that have not moved.
    struct ShapeCache {
        uint64_t worldStamp = 0;  // 0: nothing worked out yet
        uint64_t checked = 0;     // the collider freeze its fields were last compared in
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        Volume volume;
    };

    PhysicsWorld* physics_ = nullptr;  // set while the collider is in the physics world
    mutable ShapeCache cache_;
    // The body as last found, and the structure count it was found at (0: never).
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyFoundAt_ = 0;
};

}  // namespace engine
