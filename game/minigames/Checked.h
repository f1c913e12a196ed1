#pragma once
// Content may leave a reference empty, name an object without the component a behaviour
// needs, or make an index miss its list. The mini-games and props then skip that one step
// and name the gap once in the log ("<Type> on '<path>': no <what>"), and play goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

namespace checked {

void gap(const engine::Component& owner, std::string_view what);

template <class T>
T* get(const engine::Component& owner, const engine::Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return target;
    gap(owner, field);
    return nullptr;
}

// The component of type T on an object (itself checked).
template <class T>
T* on(const engine::Component& owner, const engine::GameObject* object, std::string_view what) {
    if (T* target = object ? object->getComponent<T>() : nullptr) return target;
    gap(owner, std::string(what) + " with a " + T::typeName());
    return nullptr;
}

// Entry `index` of a list, or null when the index misses it.
template <class T>
const T* at(const engine::Component& owner, const std::vector<T>& list, int64_t index, std::string_view field) {
    if (index >= 0 && index < int64_t(list.size())) return &list[size_t(index)];
    gap(owner, std::string(field) + " entry " + std::to_string(index));
    return nullptr;
}

void setActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, std::string_view field,
               bool active);

}  // namespace checked
}  // namespace game
