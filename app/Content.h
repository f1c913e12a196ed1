#pragma once
#include <string>

// The build indices the game loads: splash, menu, gameplay.
inline constexpr int kGameScenes = 3;
// "" when the level has a root in the content (the host counts them); else what to tell the
// player. Content whose scenes do not read is left to the content check.
std::string checkLevel(const std::string& contentDir, int level);

// The content folder used when none is given: the source tree's, or ./content.
std::string defaultContentDir();
