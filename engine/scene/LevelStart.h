#pragma once
#include <optional>
#include <string>

namespace engine {

// How a run starts straight at a level: the game names, when it registers its types, the
// store key its gameplay reads the level from and the scene that plays it. The engine knows
// no level of its own; a shell asks for one by number (HostSettings::startLevel).
struct LevelStart {
    std::string storeKey;
    int scene = 0;
    // The scene id of the object whose child N is level N's root (child 0 holds no level):
    // the one place the number of levels comes from.
    std::string levelsRoot;
};

// The last declaration wins, so registering the types twice is harmless; nullopt takes it back.
void declareLevelStart(std::optional<LevelStart> start);
// Empty until the game has declared one.
const std::optional<LevelStart>& declaredLevelStart();

class SceneLibrary;
// The levels the content has under the declared levels root; 0 when the game declares no
// level start or the scene lacks that root.
int levelCount(const SceneLibrary& scenes);

}  // namespace engine
