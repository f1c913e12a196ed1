#pragma once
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

    // Transform, local
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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
    void updateActiveInHierarchy(bool parentActive);
    void attachComponent(std::unique_ptr<Component> component);
    void detachChild(GameObject* child, std::unique_ptr<GameObject>& out);

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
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
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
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
