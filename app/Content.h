#pragma once
#include <string>

// The build indices the game loads: splash, menu, gameplay.
inline constexpr int kGameScenes = 3;
inline constexpr int kGameplayScene = 2;
// The levels that have a root in the gameplay scene.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 13;
// "" when the level has a root; else what to tell the player.
std::string checkLevel(int level);

// The content folder used when none is given: the source tree's, or ./content.
std::string defaultContentDir();
