#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bot {

// What the bot looks for on screen and in the level, read without touching the game.

inline bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

template <class T>
T* liveComponent(const engine::GameObject& o) {
    T* t = o.getComponent<T>();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

// The first live one at or below the object, depth first.
template <class T>
T* liveInTree(const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (T* t = liveComponent<T>(o)) return t;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (T* t = liveInTree<T>(*o.child(i))) return t;
    return nullptr;
}

// True when a press at the widget's centre would reach it (nothing on top takes it).
bool reachable(engine::World& world, const engine::GameObject& widget);

// The shown button whose click calls `method` (with `arg`, when given); null when none.
engine::GameObject* buttonCalling(engine::World& world, const std::string& method,
                                  std::optional<int> arg = std::nullopt);
// The same, at or below `root`.
const engine::GameObject* buttonCalling(const engine::GameObject& root, const std::string& method,
                                        std::optional<int> arg = std::nullopt);

}  // namespace bot
