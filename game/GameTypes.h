#pragma once

namespace game {

// Registers every behaviour of the game with the engine, so scene files and delayed calls
// can name them. Call once before loading scenes.
void registerGameTypes();

}  // namespace game
