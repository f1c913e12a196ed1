#pragma once
#include <string>

// The content folder used when none is given: the source tree's, or ./content.
std::string defaultContentDir();
// Registers the engine's and the game's component types, so scene files can name them.
void registerAllTypes();
