#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class World;
class Collider;
struct PointerEvent;
struct TypeInfo;

// Something attached to a scene object. Engine components (colliders, renderers, widgets)
// use the enable hooks to join or leave their system; scripted behaviours derive Behaviour.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle, as the engine calls it.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // What is wrong with fields that must agree with each other (one line), or empty; a
    // scene file that loads a component with such a fault does not load.
    virtual std::string fieldsFault() const { return {}; }

    bool isBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend T* componentCast(Component* c);
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // active-and-enabled as last notified
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onParticleCollision(GameObject&) {}
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
    // Whether the behaviour takes pointer events, so the widget under it can be hit.
    virtual bool wantsPointer() const { return false; }

    // Timed sequences owned by this behaviour. Starting runs the sequence at once up to its
    // first wait.
    void startSequence(std::string_view name, Sequence sequence);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    int runningSequences() const { return sequenceCount_; }

    // Delayed call of this behaviour's own registered method, after game time.
    void invoke(std::string_view method, float delaySeconds);
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

protected:
    // Awaitables for sequences.
    static WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
    static WaitNextFrame nextFrame() { return {}; }
    static WaitEndOfFrame endOfFrame() { return {}; }

private:
    friend class Scheduler;
    friend class World;
    bool started_ = false;
    int sequenceCount_ = 0;
    struct SequenceRecord* sequences_ = nullptr;  // intrusive list of owned sequences
};

}  // namespace engine

#include "engine/core/Registry.h"

namespace engine {

// dynamic_cast<T*> of a component, remembered per class: a cast that fails walks the whole
// class tree comparing type names, and lookups such as getComponent make many every frame.
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    struct Known {
        const std::type_info* cls = nullptr;
        bool is = false;
    };
    static std::vector<Known> known;  // by the registered type's index
    const std::type_info& cls = typeid(*c);
    const size_t slot = c->type_ ? c->type_->index : 0;
    if (slot >= known.size()) known.resize(slot + 1);
    // Two classes registered under one name share a slot; the class check keeps that right.
    Known& k = known[slot];
    if (k.cls != &cls) k = Known{&cls, dynamic_cast<T*>(c) != nullptr};
    if (!k.is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
