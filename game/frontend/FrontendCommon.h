#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// Small steps the splash, menu, garage and wallet share.
namespace game::frontend {

using ObjectRef = engine::Ref<engine::GameObject>;

// Every menu button's click; silent when there is no sound manager.
void playButtonClick();

// Switching a reference the scene left empty does nothing.
void setActive(const ObjectRef& object, bool active);

void logMissingEntry(const char* owner, const char* listName, int64_t index);

// Entry `index` of a list the scene or saved state indexes; null, with one log line naming
// the owner and the list, when it is out of range.
template <class T>
const T* entry(const std::vector<T>& list, int64_t index, const char* owner, const char* listName) {
    if (index >= 0 && index < int64_t(list.size())) return &list[size_t(index)];
    logMissingEntry(owner, listName, index);
    return nullptr;
}

// a + b held within 32 bits: saved counts (coins, unlocked levels) may hold any value, and
// running past the end of the range must not wrap them round.
int32_t clampedSum(int64_t a, int64_t b);

}  // namespace game::frontend
