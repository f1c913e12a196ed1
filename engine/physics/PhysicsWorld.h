#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Behaviour;
class CapsuleCollider;
class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Layer masks: bit (1 << layer) for each layer 0..31.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

// Physics-lite: rigid bodies that fall and take forces, trigger contacts, and queries.
// Reach it with world.system<PhysicsWorld>(); colliders and bodies join it by themselves.
//
// Each physics step (after the actors, which have a lower order) first integrates the
// bodies, then finds every overlapping pair of colliders on different objects of which at
// least one is a trigger (colliders of one rigid body never pair), and tells both sides:
// onTriggerEnter on the first step of overlap, onTriggerStay on each later one,
// onTriggerExit on the step they part. Exits come first, then enters and stays; within
// each, pairs go in collider creation order. Each side's active-and-enabled behaviours get
// the other collider, and so do those on its rigid body's object when that is another one.
//
// A collider that is disabled, deactivated or destroyed while in contact leaves at once:
// its exits are sent during that call (from inside a step, right after the call being
// delivered), so `other` is still a live collider. Colliders that go with a scene unload
// leave silently.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return 100; }
    void beforeLoad() override;
    void applyInput() override;
    void physicsStep(float delta) override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // ---- Queries. Only colliders in the world (enabled, active in the hierarchy) are hit;
    // a ray that starts inside a collider does not hit that one.

    // The nearest hit along the direction, which need not be unit length (a zero one hits
    // nothing). Equal distances go to the collider created first.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;
    // The nearest hit on the way from `from` to `to`.
    std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to, uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true) const;
    // Every hit, nearest first; equal distances in collider creation order.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;
    // A sphere to test colliders against, its bounds worked out once.
    class Sphere {
    public:
        Sphere(const glm::vec3& center, float radius);
        // Its bounds first, then the exact test.
        bool touches(const Collider::Volume& v) const;

    private:
        ColliderShape shape_;
        glm::vec3 min_, max_;
        float slack_;
    };
    // Whether queries on that mask, with or without triggers, look at the collider.
    static bool accepts(const Collider& c, uint32_t layerMask, bool includeTriggers);
    // Every collider in the world, in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Changes whenever a collider joins or leaves: a list picked from colliders() holds while
    // this and GameObject::structureChanges() stay the same.
    uint64_t membership() const { return membership_; }

    // Colliders touching the sphere, in creation order.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = true) const;
    // The same into `out` (emptied first), for callers that ask every step and keep the list.
    void overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;

    // For actors that walk: where a capsule proposed at `proposedCenter` (its world centre,
    // as worldCenter() gives it) must go instead to sit outside every solid collider of the
    // mask. Triggers, colliders on the capsule's own object and colliders of its own rigid
    // body are ignored. The push is the smallest one per collider, a few passes so corners
    // settle: against a wall it slides along it, over a floor box it rests on top. Move the
    // object by (result - proposedCenter).
    glm::vec3 resolvePenetration(const CapsuleCollider& capsule, const glm::vec3& proposedCenter,
                                 uint32_t layerMask = kAllLayers) const;

    // Pairs in contact after the last step.
    size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    using Callback = void (Behaviour::*)(Collider&);

    // The volume is the collider's own, as of the step's refresh: nothing moves or resizes a
    // collider between the refresh and the sweep. Small, as the sort and the sweep move and
    // read them many times a step.
    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        const Collider::Volume* volume;
        glm::vec3 min, max;
        bool trigger;
    };
    struct Pair {
        uint64_t loId, hiId;  // instance ids, which follow creation order
        Collider* lo;
        Collider* hi;
    };
    struct Event {
        Callback callback;
        Ref<Collider> a, b;
    };

    void join(Collider& c);
    void leave(Collider& c);
    void forget(Collider& c);
    void drop(Collider& c, bool tell);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);

    void refreshProxies();
    void findOverlaps();
    void queueChanges();
    void dispatch();
    static Pair pairOf(Collider& x, Collider& y);
    static bool touches(const Proxy& p, const Proxy& q);
    static void queue(std::vector<Event>& to, Callback callback, const Pair& pair);
    static void notify(Callback callback, const Ref<Collider>& self, const Ref<Collider>& other);

    std::vector<Collider*> colliders_;  // creation order
    std::vector<Rigidbody*> bodies_;    // creation order
    std::vector<Proxy> proxies_;        // sorted on min.x as of the last step
    std::vector<Pair> contacts_;        // in contact, sorted by ids
    std::vector<Pair> found_;           // the step's overlaps, reused
    std::vector<Event> events_;         // waiting to be delivered
    std::vector<Event> later_;          // the step's enters and stays, behind its exits
    uint64_t membership_ = 0;
    bool dispatching_ = false;
    bool unloading_ = false;
};

}  // namespace engine
