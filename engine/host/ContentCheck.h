#pragma once
#include <string>
#include <vector>

namespace engine {

// What a check of a content folder found, as a boot would.
struct ContentCheck {
    std::vector<std::string> faults;  // each names its file, object path, component and field
    int scenes = 0;                   // one past the highest build index found
};

// Loads every scene file of `contentDir`/scenes in a scratch world, with the engine's types
// registered (the game's must be registered before); a build index below `neededScenes`
// without a file is a fault too. For shells that check content without playing it.
ContentCheck checkContent(const std::string& contentDir, int neededScenes);

}  // namespace engine
