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
};

// The last declaration wins, so registering the types twice is harmless; nullopt takes it back.
void declareLevelStart(std::optional<LevelStart> start);
// Empty until the game has declared one.
const std::optional<LevelStart>& declaredLevelStart();

}  // namespace engine
