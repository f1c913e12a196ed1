#include "engine/scene/TemplatePool.h"

#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"

namespace engine {

size_t TemplatePool::kindOf(const Template& t) {
    for (size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k].of.get() == &t) return k;
    kinds_.push_back(Kind{const_cast<Template*>(&t), {}, {}});
    return kinds_.size() - 1;
}

// By index into the kinds throughout: what wakes or sleeps may take copies of another template.
GameObject* TemplatePool::take(const Template& t, glm::vec3 position, glm::quat rotation) {
    const size_t k = kindOf(t);
    if (!kinds_[k].kept.empty()) return reuse(k, position, rotation);
    GameObject* made = instantiate(world_, t, position, rotation);
    if (!made) return nullptr;
    Copy copy;
    copy.object = made;
    copy.active = made->activeSelf();
    recordPoses(*made, copy.poses);
    kinds_[k].inUse.push_back(std::move(copy));
    return made;
}

GameObject* TemplatePool::reuse(size_t k, glm::vec3 position, glm::quat rotation) {
    Copy copy = std::move(kinds_[k].kept.back());
    kinds_[k].kept.pop_back();
    GameObject* o = copy.held.get();
    world_.adoptRoot(std::move(copy.held));
    size_t next = 0;
    restorePoses(*o, copy.poses, next);
    o->setPosition(position);
    o->setRotation(rotation);
    copy.object = o;
    copy.due = false;
    const bool active = copy.active;
    kinds_[k].inUse.push_back(std::move(copy));
    o->setActive(active);
    return o;
}

void TemplatePool::putBack(GameObject* copy, float delay) {
    if (!copy) return;
    // Newest first: a hit effect is put back as soon as it is taken.
    for (Kind& k : kinds_)
        for (auto c = k.inUse.rbegin(); c != k.inUse.rend(); ++c)
            if (c->object.get() == copy) {
                c->due = true;
                c->when = world_.time() + double(delay);
                return;
            }
    world_.destroy(copy, delay);
}

// With the world's deferred destroys: a copy leaves the scene on the frame it would have
// been destroyed.
void TemplatePool::endOfFrame() {
    for (size_t k = 0; k < kinds_.size(); ++k)
        for (size_t i = 0; i < kinds_[k].inUse.size();) {
            const Copy& c = kinds_[k].inUse[i];
            if (c.object && !(c.due && c.when <= world_.time() + 1e-6)) ++i;
            else keep(k, i);  // a copy destroyed by something else is just forgotten
        }
}

void TemplatePool::keep(size_t k, size_t index) {
    std::vector<Copy>& inUse = kinds_[k].inUse;
    Copy c = std::move(inUse[index]);
    if (index + 1 < inUse.size()) inUse[index] = std::move(inUse.back());
    inUse.pop_back();
    GameObject* o = c.object.get();
    if (!o) return;
    o->setActive(false);
    c.held = world_.takeFromParent(*o);
    c.object = nullptr;
    kinds_[k].kept.push_back(std::move(c));
}

// The kept copies go back among the roots, so the load destroys them with the rest of the
// scene; the templates they came from go with the scene too.
void TemplatePool::beforeLoad() {
    for (Kind& k : kinds_)
        for (Copy& c : k.kept) world_.adoptRoot(std::move(c.held));
    kinds_.clear();
}

size_t TemplatePool::inUse() const {
    size_t n = 0;
    for (const Kind& k : kinds_) n += k.inUse.size();
    return n;
}

size_t TemplatePool::kept() const {
    size_t n = 0;
    for (const Kind& k : kinds_) n += k.kept.size();
    return n;
}

void TemplatePool::recordPoses(const GameObject& o, std::vector<Pose>& out) {
    out.push_back(Pose{o.localPosition(), o.localRotation(), o.localScale()});
    for (size_t i = 0; i < o.childCount(); ++i) recordPoses(*o.child(i), out);
}

void TemplatePool::restorePoses(GameObject& o, const std::vector<Pose>& poses, size_t& next) {
    if (next >= poses.size()) return;
    const Pose& p = poses[next++];
    o.setLocalPosition(p.position);
    o.setLocalRotation(p.rotation);
    o.setLocalScale(p.scale);
    for (size_t i = 0; i < o.childCount(); ++i) restorePoses(*o.child(i), poses, next);
}

}  // namespace engine
