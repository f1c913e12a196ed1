#include "engine/physics/Collider.h"

#include "engine/core/SameBits.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already through onDisable; this covers a world that goes first.
    if (physics_) physics_->forget(*this);
}

glm::vec3 Collider::worldCenter() const { return gameObject().transformPoint(center); }

Collider::Frame Collider::worldFrame() const {
    const glm::mat4 m = gameObject().localToWorld();
    Frame f{glm::vec3(m * glm::vec4(center, 1.0f)), glm::mat3(1.0f), glm::vec3(0.0f)};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        f.scale[i] = glm::length(column);
        // A zero scale flattens the volume; the unit axis keeps the frame usable.
        if (f.scale[i] > 0.0f) f.axes[i] = column / f.scale[i];
    }
    return f;
}

const Collider::Volume& Collider::volume() const {
    ShapeCache& c = cache_;
    const uint64_t stamp = gameObject().worldStamp();
    const uint64_t freeze = ColliderFreeze::current();
    if (c.worldStamp == stamp && freeze != 0 && c.checked == freeze) return c.volume;
    c.checked = freeze;
    const glm::vec3 size = sizeFields();
    if (c.worldStamp == stamp && sameBits(c.center, center) && sameBits(c.size, size)) return c.volume;
    c.worldStamp = stamp;
    c.center = center;
    c.size = size;
    Volume& v = c.volume;
    v.shape = shapeIn(worldFrame());
    v.shape.bounds(v.min, v.max);
    v.slack = boundsSlack(v.min, v.max);
    return v;
}

void Collider::worldBounds(glm::vec3& min, glm::vec3& max) const {
    const Volume& v = volume();
    min = v.min;
    max = v.max;
}

glm::vec3 Collider::closestPoint(const glm::vec3& p) const { return volume().shape.closestPoint(p); }

bool Collider::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                       glm::vec3& normal) const {
    return volume().shape.raycast(origin, dir, maxDistance, distance, normal);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Every step asks this for every collider: it is looked for again only after a change of
    // parent or a component added somewhere, and by registered type rather than dynamic_cast.
    if (bodyFoundAt_ == GameObject::structureChanges()) return body_;
    const TypeInfo& type = typeOf<Rigidbody>();
    body_ = nullptr;
    for (const GameObject* o = &gameObject(); o && !body_; o = o->parent())
        if (Component* c = o->getComponent(type)) body_ = static_cast<Rigidbody*>(c);
    bodyFoundAt_ = GameObject::structureChanges();
    return body_;
}

void Collider::onEnable() { world().system<PhysicsWorld>().join(*this); }

void Collider::onDisable() {
    if (physics_) physics_->leave(*this);
}

}  // namespace engine
