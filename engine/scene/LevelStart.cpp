#include "engine/scene/LevelStart.h"

#include <utility>

namespace engine {
namespace {

std::optional<LevelStart>& declared() {
    static std::optional<LevelStart> start;
    return start;
}

}  // namespace

void declareLevelStart(std::optional<LevelStart> start) { declared() = std::move(start); }

const std::optional<LevelStart>& declaredLevelStart() { return declared(); }

}  // namespace engine
