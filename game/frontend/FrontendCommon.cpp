/*
 * Plays the shared click and adds saved counts without wrapping.
 */
#include "game/frontend/FrontendCommon.h"

#include <algorithm>
#include <limits>

#include "game/state/SoundManager_Script.h"

namespace game::frontend {

void playButtonClick() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) sound->buttonClickSound();
}

int32_t clampedSum(int64_t a, int64_t b) {
    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    // Summed in 64 bits, so 2147483647 + 1 is held at 2147483647 before the cast.
    return int32_t(std::clamp(a + b, lo, hi));
}

}  // namespace game::frontend
