#pragma once

namespace game {

// The build indices of the game's scenes (content/scenes/*.json), named once here.
inline constexpr int kSplashScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kGameplayScene = 2;

}  // namespace game
