/*
 * Gives the front-end screens small helpers that tolerate missing objects, report bad list indexes
 * and add saved counts without wrapping.
 */
#include "game/frontend/FrontendCommon.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/state/SoundManager_Script.h"

namespace game::frontend {

void playButtonClick() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) sound->buttonClickSound();
}

void setActive(const ObjectRef& object, bool active) {
    if (object) object->setActive(active);
}

void logMissingEntry(const char* owner, const char* listName, int64_t index) {
    engine::log(std::string(owner) + ": no entry " + std::to_string(index) + " in " + listName);
}

int32_t clampedSum(int64_t a, int64_t b) {
    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits before narrowing: 2147483647 + 1 becomes 2147483648 and is held
    // at 2147483647.
    return int32_t(std::clamp(a + b, lo, hi));
}

}  // namespace game::frontend
