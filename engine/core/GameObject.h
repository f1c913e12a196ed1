#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class World;
struct TypeInfo;

// A scene object: name, tag, layer, active flag, transform and components.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Active flags
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy
    GameObject* parent() const { return parent_; }
    GameObject* root();
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;  // null when out of range
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // Finds a descendant by a path of names separated by '/'.
    GameObject* find(std::string_view path) const;
    std::string path() const;  // "/Root/Child/..."
    // Counts every change of any object's parent and every component added, in every world:
    // what is found by walking objects and their components holds while it stays the same.
    // (Components go only with their object, and its subtree with it.)
    static uint64_t structureChanges() { return structureChanges_; }

    // Transform, local. Written only through the setters, which tell the object and
    // everything below it that their world pose is to be worked out again.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);

    // Transform, world
    glm::mat4 localToWorld() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 eulerAngles() const;                  // degrees, world
    void setEulerAngles(const glm::vec3& degrees);  // world
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    // Changes whenever the world matrix may have: what is worked out from it can be kept
    // while this stays the same.
    uint64_t worldStamp() const { return worldCache().stamp; }

    // Components
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent();
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene loads (only for root objects, like every engine does).
    bool dontDestroyOnLoad = false;
    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    // The world matrix and rotation as last worked out and what they came from. Physics,
    // queries and the snapshot ask for them many times a frame while most objects stand
    // still. A write of a local pose or a change of parent marks the object and its subtree
    // stale (a stale object's subtree is stale already, so the marking stops there); a stale
    // one compares what it came from, and only a real change of its local pose or of its
    // parent's matrix works it out anew, with a fresh stamp.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: nothing worked out yet
        bool stale = true;
        glm::mat4 world{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Inline: a fresh object, by far the most asked, answers without a call.
    const WorldCache& worldCache() const { return cache_.stale ? freshen() : cache_; }
    const WorldCache& freshen() const;
    glm::mat4 localMatrix() const;
    void moved();

    void updateActiveInHierarchy(bool parentActive);
    void attachComponent(std::unique_ptr<Component> component);
    void detachChild(GameObject* child, std::unique_ptr<GameObject>& out);

    static inline uint64_t structureChanges_ = 1;  // 0: nothing was found yet
    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldCache cache_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(typeOf<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& c : children_)
        if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
