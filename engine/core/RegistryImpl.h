/*
 * Turns loosely typed input into typed C++ values and registers types. typeOf creates the TypeInfo
 * once and lets T::describe fill it; the functions stored there later call argFrom, finish and
 * valueToField. On a mismatch argFrom falls back to false, zero, empty or null, whereas
 * valueToField returns false to its caller.
 */
#pragma once
// Template bodies of Registry.h; they need the component and object types complete.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace engine {

template <class T>
template <class A>
A Describe<T>::argFrom(const Value& v) {
    if constexpr (std::is_same_v<A, bool>) {
        return std::holds_alternative<bool>(v) && std::get<bool>(v);
    } else if constexpr (std::is_same_v<A, int32_t> || std::is_same_v<A, int>) {
        // Cuts toward zero: 2.9f becomes 2 and -2.9f becomes -2.
        if (std::holds_alternative<float>(v)) return static_cast<A>(std::get<float>(v));
        return std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0;
    } else if constexpr (std::is_same_v<A, float>) {
        if (std::holds_alternative<int32_t>(v)) return static_cast<float>(std::get<int32_t>(v));
        return std::holds_alternative<float>(v) ? std::get<float>(v) : 0.0f;
    } else if constexpr (std::is_same_v<A, std::string>) {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    } else {
        return std::holds_alternative<Ref<GameObject>>(v) ? std::get<Ref<GameObject>>(v).get() : nullptr;
    }
}

template <class T>
template <class R, class F>
void Describe<T>::finish(Component& c, const std::string& name, F&& f) {
    // Calling a coroutine method only creates it suspended; startSequence takes it on under the
    // registered method name. Such a method must belong to a Behaviour, as the cast is unchecked.
    // Other results are dropped.
    if constexpr (std::is_same_v<R, Sequence>) {
        static_cast<Behaviour&>(c).startSequence(name, f());
    } else {
        f();
    }
}

template <class M>
bool valueToField(const Value& v, M& out) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Ref<GameObject>>) {
        if (!std::holds_alternative<M>(v)) return false;
        out = std::get<M>(v);
        return true;
    } else if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, float>) {
        // Either number kind fits: int 7 sets a float field to 7.0, and 2.9f sets an int field to
        // 2. A bool is refused.
        if (std::holds_alternative<int32_t>(v)) out = static_cast<M>(std::get<int32_t>(v));
        else if (std::holds_alternative<float>(v)) out = static_cast<M>(std::get<float>(v));
        else return false;
        return true;
    } else if constexpr (std::is_same_v<M, Clip> || std::is_same_v<M, Sprite> || std::is_same_v<M, Texture>) {
        if (!std::holds_alternative<std::string>(v)) return false;
        out.name = std::get<std::string>(v);
        return true;
    } else {
        return false;
    }
}

const std::string* requestedComponentType(const nlohmann::json& j);

template <class T>
bool FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(const nlohmann::json& j, Ref<T>& out,
                                                                                  LoadContext& c, std::string& e) {
    GameObject* holder = nullptr;
    if (!readComponentRef(j, holder, c, e)) return false;
    // Cleared before the search, so a failed lookup does not leave the old target in place.
    out = nullptr;
    // A reference that was read well but gave no object is empty, not an error.
    if (!holder) return true;
    const std::string* wanted = requestedComponentType(j);
    for (const auto& comp : holder->components()) {
        // A requested name must match the component's own type name exactly; without one, the
        // first T or class derived from T wins.
        if (wanted && comp->type().name != *wanted) continue;
        if (auto* t = dynamic_cast<T*>(comp.get())) {
            out = t;
            return true;
        }
    }
    e = "object '" + holder->name + "' has no " + (wanted ? *wanted : std::string(T::typeName())) + " component";
    return false;
}

template <class T>
nlohmann::json FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::write(const Ref<T>& v) {
    return v ? writeObjectRef(&v->gameObject()) : nlohmann::json();
}

template <class T>
const TypeInfo& typeOf() {
    // Runs once per T. T::describe must not call typeOf<T>() itself, since entering a static's
    // initialiser again is undefined.
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = Registry::global().add(T::typeName());
        t.isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
        Describe<T> d(t);
        T::describe(d);
        return t;
    }();
    return info;
}

}  // namespace engine
