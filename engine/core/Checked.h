#pragma once
// Content may leave a reference empty, name an object without the component a behaviour
// needs, or make an index miss its list. The behaviour then skips that one step, the log
// names the gap with the behaviour's own type, and play goes on. Every component reports
// through these, so a line always says who wrote it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::checked {

// "<Type>: <message>", the type being the owner's registered name.
void log(const Component& owner, std::string_view message);
// The same, once per text: a fault met every frame or every press would flood the log.
void logOnce(const Component& owner, std::string_view message);

// "<Type> on '<path>': <message>", once: a fault in how this one object is set up.
void logOnceWithPath(const Component& owner, std::string_view message);
// "<Type> on '<path>': no <what>", once.
void gap(const Component& owner, std::string_view what);

template <class T>
T* get(const Component& owner, const Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return target;
    gap(owner, field);
    return nullptr;
}

// The component of type T on an object (itself checked).
template <class T>
T* on(const Component& owner, const GameObject* object, std::string_view what) {
    if (T* target = object ? object->getComponent<T>() : nullptr) return target;
    gap(owner, std::string(what) + " with a " + T::typeName());
    return nullptr;
}

// How often a missed entry is logged: once, or at every miss where each one tells (a loop
// that comes back to it).
enum class Report { Once, Every };

// Logs "<Type>: no entry <index> in <list>".
void missedEntry(const Component& owner, int64_t index, std::string_view list, Report report);

// Entry `index` of a list, or null (the miss logged) when the index misses it.
template <class T>
const T* at(const Component& owner, const std::vector<T>& list, int64_t index, std::string_view listName,
            Report report = Report::Once) {
    if (index >= 0 && index < int64_t(list.size())) return &list[size_t(index)];
    missedEntry(owner, index, listName, report);
    return nullptr;
}

// Switches an object that may be missing by design; whether there was one to switch.
bool setActive(GameObject* object, bool active);
inline bool setActive(const Ref<GameObject>& object, bool active) { return setActive(object.get(), active); }
// Switches an object the owner needs: a missing one is a gap.
void setActive(const Component& owner, const Ref<GameObject>& object, std::string_view field, bool active);

}  // namespace engine::checked
