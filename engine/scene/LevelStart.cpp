/*
 * Keeps one process-wide level declaration and counts the levels a scene library holds under its
 * root.
 */
#include "engine/scene/LevelStart.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneLibrary.h"

namespace engine {
namespace {

std::optional<LevelStart>& declared() {
    static std::optional<LevelStart> start;
    return start;
}

}  // namespace

void declareLevelStart(std::optional<LevelStart> start) { declared() = std::move(start); }

const std::optional<LevelStart>& declaredLevelStart() { return declared(); }

int levelCount(const SceneLibrary& scenes) {
    const auto& start = declared();
    if (!start) return 0;
    // Child 0 holds no level, so 4 children give 3 levels; a count of 0 stays 0, not -1.
    return std::max(scenes.childCount(start->scene, start->levelsRoot) - 1, 0);
}

}  // namespace engine
