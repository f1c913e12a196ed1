#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool inMask(int layer, uint32_t mask) {
    // A shift by a negative count or by 32 and more is undefined for a 32-bit value, so such
    // layers never reach it.
    if (layer < 0 || layer > 31) {
        logOnce("Physics: layer " + std::to_string(layer) + " is outside 0..31; layer queries skip it");
        return false;
    }
    return (mask & (1u << layer)) != 0;
}

// False only when two boxes are clearly apart; s is the larger of their slacks.
bool boundsMeet(const glm::vec3& minA, const glm::vec3& maxA, const glm::vec3& minB, const glm::vec3& maxB, float s) {
    for (int i = 0; i < 3; ++i)
        if (maxA[i] + s < minB[i] || maxB[i] + s < minA[i]) return false;
    return true;
}

// A cast along a unit direction, with the box that its first maxDistance sweeps.
struct Ray {
    Ray(const glm::vec3& o, const glm::vec3& d, float length) : origin(o), dir(d), maxDistance(length) {
        for (int i = 0; i < 3; ++i) {
            const float end = d[i] == 0.0f ? o[i] : o[i] + d[i] * length;
            reachMin[i] = std::min(o[i], end);
            reachMax[i] = std::max(o[i], end);
        }
    }
    glm::vec3 origin, dir;
    float maxDistance;
    glm::vec3 reachMin, reachMax;
};

// False only when the ray's first maxDistance clearly misses the volume's bounds: most
// colliders lie outside the box the ray sweeps, and that test needs no division.
bool rayMeetsBounds(const Ray& r, const Collider::Volume& v) {
    if (!boundsMeet(r.reachMin, r.reachMax, v.min, v.max, v.slack)) return false;
    float near = 0.0f, far = r.maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = v.min[i] - v.slack, hi = v.max[i] + v.slack;
        if (r.dir[i] == 0.0f) {
            if (r.origin[i] < lo || r.origin[i] > hi) return false;
            continue;
        }
        float t1 = (lo - r.origin[i]) / r.dir[i], t2 = (hi - r.origin[i]) / r.dir[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) near = t1;
        if (t2 < far) far = t2;
        if (near > far) return false;
    }
    return true;
}

// One look at the collider's volume: its bounds first, then the exact test.
std::optional<RaycastHit> hitOf(Collider& c, const Ray& r) {
    const Collider::Volume& v = c.volume();
    if (!rayMeetsBounds(r, v)) return std::nullopt;
    RaycastHit hit;
    if (!v.shape.raycast(r.origin, r.dir, r.maxDistance, hit.distance, hit.normal)) return std::nullopt;
    hit.collider = &c;
    hit.point = r.origin + r.dir * hit.distance;
    return hit;
}

// A unit direction, or nothing for a zero one.
std::optional<glm::vec3> unit(const glm::vec3& direction) {
    const float len = glm::length(direction);
    // Written as a negation so that a NaN length is refused too.
    if (!(len > 1e-12f)) return std::nullopt;
    return direction / len;
}

// Pair order: by the first collider's creation, then the second's.
template <class P>
bool before(const P& x, const P& y) {
    return x.loId != y.loId ? x.loId < y.loId : x.hiId < y.hiId;
}

// Inserting by id rather than appending puts a collider that is disabled and enabled again back in
// its creation place.
template <class T>
void insertById(std::vector<T*>& list, T& item) {
    auto at = std::lower_bound(list.begin(), list.end(), item.instanceId(),
                               [](const T* x, uint64_t id) { return x->instanceId() < id; });
    list.insert(at, &item);
}

// Removal keeps the order of the rest, which insertById's binary search relies on.
template <class T>
void eraseItem(std::vector<T>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool PhysicsWorld::accepts(const Collider& c, uint32_t layerMask, bool includeTriggers) {
    return (includeTriggers || !c.isTrigger) && inMask(c.layer(), layerMask);
}

PhysicsWorld::Sphere::Sphere(const glm::vec3& center, float radius)
    : shape_(ColliderShape::round(center, center, std::max(radius, 0.0f))) {
    shape_.bounds(min_, max_);
    slack_ = boundsSlack(min_, max_);
}

bool PhysicsWorld::Sphere::touches(const Collider::Volume& v) const {
    return boundsMeet(min_, max_, v.min, v.max, std::max(slack_, v.slack)) && shape_.overlaps(v.shape);
}

PhysicsWorld::PhysicsWorld(World&) {}

// Colliders may outlive this world. Their onDisable and destructor test physics_ before using it,
// so it has to be null by then.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

// Scene unloads destroy whole scenes; nothing in them should hear about it. The load is done
// before input is applied in the same frame.
void PhysicsWorld::beforeLoad() { unloading_ = true; }
void PhysicsWorld::applyInput() { unloading_ = false; }

// ---- Membership ----------------------------------------------------------------------------

void PhysicsWorld::join(Collider& c) {
    c.physics_ = this;
    ++membership_;
    insertById(colliders_, c);
    proxies_.push_back(Proxy{&c, nullptr, nullptr, glm::vec3(0.0f), glm::vec3(0.0f), false});
}

// The collider is off every list before its exits go out, so queries made by those callbacks no
// longer find it.
void PhysicsWorld::leave(Collider& c) {
    drop(c, !unloading_);
    dispatch();
}

// Reached from the collider's destructor, when it is too late to hand it to a callback, so its
// contacts end without exits.
void PhysicsWorld::forget(Collider& c) { drop(c, false); }

void PhysicsWorld::drop(Collider& c, bool tell) {
    c.physics_ = nullptr;
    ++membership_;
    eraseItem(colliders_, &c);
    proxies_.erase(std::remove_if(proxies_.begin(), proxies_.end(), [&](const Proxy& p) { return p.collider == &c; }),
                   proxies_.end());
    auto involved = [&](const Pair& p) { return p.lo == &c || p.hi == &c; };
    if (tell)
        for (const Pair& p : contacts_)
            if (involved(p)) queue(events_, &Behaviour::onTriggerExit, p);
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involved), contacts_.end());
}

void PhysicsWorld::addBody(Rigidbody& b) {
    b.physics_ = this;
    insertById(bodies_, b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    b.physics_ = nullptr;
    eraseItem(bodies_, &b);
}

// ---- The step ------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float delta) {
    // Bodies move first, so the proxies see this step's poses.
    for (Rigidbody* b : bodies_) b->integrate(delta, gravity);
    refreshProxies();
    findOverlaps();
    queueChanges();
    dispatch();
}

void PhysicsWorld::refreshProxies() {
    const ColliderFreeze still;
    for (Proxy& p : proxies_) {
        const Collider::Volume& v = p.collider->volume();
        p.trigger = p.collider->isTrigger;
        p.volume = &v;
        p.min = v.min;
        p.max = v.max;
        p.body = p.collider->attachedRigidbody();
    }
    // Insertion sort: from one step to the next the order barely changes.
    for (size_t i = 1; i < proxies_.size(); ++i) {
        const Proxy p = proxies_[i];
        size_t j = i;
        for (; j > 0 && proxies_[j - 1].min.x > p.min.x; --j) proxies_[j] = proxies_[j - 1];
        proxies_[j] = p;
    }
}

bool PhysicsWorld::touches(const Proxy& p, const Proxy& q) {
    if (!p.trigger && !q.trigger) return false;
    if (&p.collider->gameObject() == &q.collider->gameObject()) return false;
    if (p.body && p.body == q.body) return false;  // parts of one body
    if (p.max.y < q.min.y || q.max.y < p.min.y || p.max.z < q.min.z || q.max.z < p.min.z) return false;
    return p.volume->shape.overlaps(q.volume->shape);
}

// The sweep can meet the same two colliders in either order from step to step. Putting the lower
// id first gives the pair one identity, which queueChanges needs to recognise it.
PhysicsWorld::Pair PhysicsWorld::pairOf(Collider& x, Collider& y) {
    if (y.instanceId() < x.instanceId()) return Pair{y.instanceId(), x.instanceId(), &y, &x};
    return Pair{x.instanceId(), y.instanceId(), &x, &y};
}

void PhysicsWorld::findOverlaps() {
    found_.clear();
    // Sweep on x: only proxies whose x ranges meet are looked at.
    for (size_t i = 0; i < proxies_.size(); ++i)
        for (size_t j = i + 1; j < proxies_.size() && proxies_[j].min.x <= proxies_[i].max.x; ++j)
            if (touches(proxies_[i], proxies_[j]))
                found_.push_back(pairOf(*proxies_[i].collider, *proxies_[j].collider));
    std::sort(found_.begin(), found_.end(), before<Pair>);
}

void PhysicsWorld::queueChanges() {
    // Exits go first, so that something crossing from one volume into the next has left the
    // first before it enters the second.
    size_t i = 0, j = 0;
    // A merge of two lists sorted alike. With contacts (1,2) (3,4) and found (3,4) (5,6), the pair
    // (1,2) exits, (3,4) stays and (5,6) enters.
    while (i < contacts_.size() || j < found_.size()) {
        // The end checks come before the comparison, so neither list is read past its end.
        if (j == found_.size() || (i < contacts_.size() && before(contacts_[i], found_[j]))) {
            queue(events_, &Behaviour::onTriggerExit, contacts_[i++]);
        } else if (i == contacts_.size() || before(found_[j], contacts_[i])) {
            queue(later_, &Behaviour::onTriggerEnter, found_[j++]);
        } else {
            queue(later_, &Behaviour::onTriggerStay, found_[j++]);
            ++i;
        }
    }
    events_.insert(events_.end(), later_.begin(), later_.end());
    later_.clear();
    // The new pairs become the contacts before any callback runs, so a collider leaving during
    // dispatch is removed from the current set. The old storage is reused by the next sweep.
    contacts_.swap(found_);
}

// The event holds Refs instead of the pair's pointers, so notify can tell when a collider was
// destroyed while the event waited.
void PhysicsWorld::queue(std::vector<Event>& to, Callback callback, const Pair& pair) {
    to.push_back(Event{callback, pair.lo, pair.hi});
}

void PhysicsWorld::dispatch() {
    if (dispatching_) return;  // the loop below delivers what callbacks queue
    dispatching_ = true;
    // The size is read again each round. If a callback disables a collider, leave appends its
    // exits and its own dispatch returns at once; this loop then reaches them.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];  // a copy: callbacks may queue more and move the vector
        notify(e.callback, e.a, e.b);
        notify(e.callback, e.b, e.a);
    }
    events_.clear();
    dispatching_ = false;
}

// Tells one side of the pair: the behaviours on the collider's own object, then those on its
// body's object.
void PhysicsWorld::notify(Callback callback, const Ref<Collider>& self, const Ref<Collider>& other) {
    auto tell = [&](GameObject& o) {
        // Index loop with the refs checked each time: callbacks may add components, and a
        // collider destroyed on the way is not reported any further.
        for (size_t i = 0; self && other && i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (c.isBehaviour() && c.isActiveAndEnabled()) (static_cast<Behaviour&>(c).*callback)(*other);
        }
    };
    if (!self || !other) return;
    GameObject& object = self->gameObject();
    tell(object);
    // A callback above may have destroyed self, so it is tested again before it is used. The body
    // is looked up only now, so a change of parent made by those callbacks counts.
    if (!self) return;
    Rigidbody* body = self->attachedRigidbody();
    // When the body sits on the collider's own object, its behaviours have already been told.
    if (body && &body->gameObject() != &object) tell(body->gameObject());
}

// ---- Queries -------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) const {
    const std::optional<glm::vec3> dir = unit(direction);
    std::optional<RaycastHit> best;
    if (!dir) return best;
    const ColliderFreeze still;
    const Ray ray(origin, *dir, maxDistance);
    for (Collider* c : colliders_) {
        if (!accepts(*c, layerMask, includeTriggers)) continue;
        std::optional<RaycastHit> hit = hitOf(*c, ray);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to, uint32_t layerMask,
                                                 bool includeTriggers) const {
    // The length becomes the limit, so nothing past `to` is hit; two equal points give a zero
    // direction and no hit.
    return raycast(from, to - from, glm::length(to - from), layerMask, includeTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool includeTriggers) const {
    const std::optional<glm::vec3> dir = unit(direction);
    std::vector<RaycastHit> hits;
    if (!dir) return hits;
    const ColliderFreeze still;
    const Ray ray(origin, *dir, maxDistance);
    for (Collider* c : colliders_)
        if (accepts(*c, layerMask, includeTriggers))
            if (std::optional<RaycastHit> hit = hitOf(*c, ray)) hits.push_back(*hit);
    // Stable: the list is in creation order, which breaks ties.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) const {
    std::vector<Collider*> out;
    overlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

void PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                 bool includeTriggers) const {
    out.clear();
    const ColliderFreeze still;
    const Sphere sphere(center, radius);
    for (Collider* c : colliders_)
        if (accepts(*c, layerMask, includeTriggers) && sphere.touches(c->volume())) out.push_back(c);
}

glm::vec3 PhysicsWorld::resolvePenetration(const CapsuleCollider& capsule, const glm::vec3& proposedCenter,
                                           uint32_t layerMask) const {
    const ColliderFreeze still;
    ColliderShape shape = capsule.worldShape();
    shape.translate(proposedCenter - shape.center);
    const Rigidbody* body = capsule.attachedRigidbody();
    auto solid = [&](const Collider& c) {
        return !c.isTrigger && &c.gameObject() != &capsule.gameObject() && inMask(c.layer(), layerMask) &&
               !(body && c.attachedRigidbody() == body);
    };
    // The capsule's bounds change only with a push, not from one collider to the next.
    glm::vec3 min, max;
    shape.bounds(min, max);
    float slack = boundsSlack(min, max);
    // Each push can lead into a neighbour (a corner); a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const Collider* c : colliders_) {
            if (!solid(*c)) continue;
            const Collider::Volume& v = c->volume();
            if (!boundsMeet(min, max, v.min, v.max, std::max(slack, v.slack))) continue;
            const glm::vec3 push = shape.separation(v.shape);
            if (push == glm::vec3(0.0f)) continue;
            shape.translate(push);
            shape.bounds(min, max);
            slack = boundsSlack(min, max);
            moved = true;
        }
        if (!moved) break;
    }
    return shape.center;
}

}  // namespace engine
