/*
 * Keeps a tree of scene objects in which a parent owns its children and components, and derives
 * from it which objects are active and where they stand in the world. Active state is pushed down:
 * a change walks the subtree at once and has the world refresh the components. Poses are worked
 * out on demand: a write only marks the subtree stale, and the next query brings the parents up to
 * date before the object itself. A change of parent touches both, so setParent restores the pose
 * before it updates the active state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}

// The explicit clears set the order. Left to the members, components_, declared after children_,
// would be destroyed first.
GameObject::~GameObject() {
    // Children go first so that no component outlives the object it points to.
    children_.clear();
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent only the object's own
    // flag changes, and it takes effect once the parent is switched on.
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    if (world_->building()) return;  // lifecycle waits for the end of the build
    const bool now = parentActive && activeSelf_ && !destroyed_;
    // The subtree depends on this object only through this flag, so an unchanged flag ends the
    // walk: a child switched off itself stays off when its parent comes on, and nothing below it
    // is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) world_->refresh(*components_[i], true);
    // Passes the field and not `now`, because a callback in the loop above may have switched this
    // object again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(activeInHierarchy_);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it also refuses making an object its own
    // parent. A cycle would make the walks up the parents endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log("setParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // Read before the move, since both go through the old parent. Scale is not kept: the local
    // scale stays, so the size in the world follows the new parent's.
    const glm::vec3 pos = position();
    const glm::quat rot = rotation();
    std::unique_ptr<GameObject> self = world_->takeFromParent(*this);
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        ++structureChanges_;
        moved();
    } else {
        world_->adoptRoot(std::move(self));
    }
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
    }
    // Comes last so that callbacks set off here find the object in its new place with its final
    // pose.
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::detachChild(GameObject* child, std::unique_ptr<GameObject>& out) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            // Ownership must leave the slot before the erase, which would otherwise destroy the
            // child. If `child` is not a direct child, `out` is left untouched.
            out = std::move(*it);
            children_.erase(it);
            child->parent_ = nullptr;
            ++structureChanges_;
            child->moved();
            return;
        }
    }
}

// Takes one name per round: "Arm/Hand" looks for Arm here, then Hand below it. The first child of
// a matching name is taken with no going back, so a Hand under a second Arm is not found. Empty
// parts are skipped, and a path with no names in it gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::path() const {
    // Built in one string: snapshots and logs ask for the paths of many objects each frame.
    size_t length = 0;
    // One slash per name. For Arm under Root that is 4 + 5 = 9 characters, filled from the end:
    // Arm at 6, Root at 1, with the slashes at 5 and 0 already there.
    for (const GameObject* o = this; o; o = o->parent_) length += o->name.size() + 1;
    std::string out(length, '/');
    for (const GameObject* o = this; o; o = o->parent_) {
        length -= o->name.size();
        out.replace(length, o->name.size(), o->name);
        --length;
    }
    return out;
}

glm::mat4 GameObject::localMatrix() const {
    // Built directly from the rotation's columns: the generic translate * rotate * scale
    // product costs three full matrix multiplications.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::vec3& s = localScale_;
    const glm::vec3& p = localPosition_;
    return glm::mat4(r[0][0] * s.x, r[0][1] * s.x, r[0][2] * s.x, 0.0f, r[1][0] * s.y, r[1][1] * s.y, r[1][2] * s.y,
                     0.0f, r[2][0] * s.z, r[2][1] * s.z, r[2][2] * s.z, 0.0f, p.x, p.y, p.z, 1.0f);
}

void GameObject::setLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    moved();
}

void GameObject::setLocalRotation(const glm::quat& rotation) {
    localRotation_ = rotation;
    moved();
}

void GameObject::setLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    moved();
}

void GameObject::moved() {
    if (cache_.stale) return;  // so is everything below it
    cache_.stale = true;
    for (const auto& c : children_) c->moved();
}

namespace {
// One counter for the objects of every world, so no two results share a stamp and comparing the
// parent's stamp also notices a different parent. It is raised before use, which leaves 0 free for
// "no parent" and "nothing worked out".
uint64_t lastWorldStamp = 0;
}  // namespace

const GameObject::WorldCache& GameObject::freshen() const {
    WorldCache& c = cache_;
    // The parent first: it is fresh before its child is, which keeps a stale object's
    // subtree stale.
    const uint64_t parentStamp = parent_ ? parent_->worldCache().stamp : 0;
    c.stale = false;
    // Values written and then put back before anyone asks end here with the old stamp, so whatever
    // was kept against that stamp stays valid.
    if (c.stamp != 0 && c.parentStamp == parentStamp && sameBits(c.position, localPosition_) &&
        sameBits(c.rotation, localRotation_) && sameBits(c.scale, localScale_))
        return c;
    c.position = localPosition_;
    c.rotation = localRotation_;
    c.scale = localScale_;
    c.parentStamp = parentStamp;
    // The parent's cache can be read directly because asking for its stamp above has freshened it.
    c.world = parent_ ? parent_->cache_.world * localMatrix() : localMatrix();
    // Rotations are multiplied on their own, so scale never enters and no matrix has to be taken
    // apart.
    c.worldRotation = parent_ ? parent_->cache_.worldRotation * localRotation_ : localRotation_;
    c.stamp = ++lastWorldStamp;
    return c;
}

glm::mat4 GameObject::localToWorld() const { return worldCache().world; }

glm::vec3 GameObject::position() const {
    // Needs only the parent's matrix, so asking for a position does not work out this object's
    // own.
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void GameObject::setPosition(const glm::vec3& world) {
    // The parent's matrix must be invertible, which a zero scale on an axis above rules out.
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat GameObject::rotation() const { return parent_ ? worldCache().worldRotation : localRotation_; }

void GameObject::setRotation(const glm::quat& world) {
    // Normalizing keeps rounding errors from building up when a rotation is read, changed and
    // written back repeatedly.
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world));
}

glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

// One rotation has several angle triples, so these need not be the numbers given to
// setEulerAngles.
glm::vec3 GameObject::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void GameObject::setEulerAngles(const glm::vec3& degrees) { setRotation(glm::quat(glm::radians(degrees))); }

void GameObject::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target that is no point leaves the rotation as it is. A far one is scaled down by its
    // largest part first: the squared length of a direction beyond about 1.8e19 overflows a
    // float, and the direction would come out as NaN.
    if (!std::isfinite(dir.x) || !std::isfinite(dir.y) || !std::isfinite(dir.z)) return;
    const float largest = std::max({std::fabs(dir.x), std::fabs(dir.y), std::fabs(dir.z)});
    if (largest == 0.0f) return;
    dir /= largest;
    // `dir` now has a largest part of 1, so the product is the true distance; a target closer than
    // 1e-6 gives no usable direction.
    if (glm::length(dir) * largest < 1e-6f) return;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 u = worldUp;
    // An up vector that is zero or parallel to the view would give a zero cross product, and
    // normalizing that yields NaN. Looking straight up with the default up, f.y is 1, so z serves
    // as up instead.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = glm::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    const glm::vec3 up2 = glm::cross(f, r);
    // Forward is +z, as the renderer and the actors agree.
    setRotation(glm::quat_cast(glm::mat3(r, up2, f)));
}

glm::vec3 GameObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 GameObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        log("addComponent: type '" + type.name + "' cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    // Set before attaching, because the refresh there may run hooks that ask for the type. Only
    // the address is kept, so the TypeInfo must outlive the component.
    c->type_ = &type;
    Component* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    ++structureChanges_;
    components_.push_back(std::move(component));
    // While the world is building nothing is refreshed; a component on an active object is put on
    // the world's list instead.
    if (!world_->building()) world_->refresh(*components_.back(), true);
    else if (activeInHierarchy_) world_->builtComponents_.push_back(components_.back().get());
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    // Matches the exact registered type by address, whereas the template version also accepts
    // derived classes.
    for (const auto& c : components_)
        if (c->type_ == &type) return c.get();
    return nullptr;
}

}  // namespace engine
