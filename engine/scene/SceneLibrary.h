#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// The scene files of a content folder (content/scenes/*.json), by build index. Files are
// read and parsed once, when the library is made.
class SceneLibrary {
public:
    // `neededScenes`: build indices 0 to neededScenes - 1 must all be there (the ones a
    // game loads), whatever the folder holds.
    explicit SceneLibrary(const std::filesystem::path& contentDir, int neededScenes = 0);

    // Missing folder, unreadable or bad JSON, missing or repeated build indices.
    const std::vector<std::string>& problems() const { return problems_; }
    // One past the highest build index found.
    int sceneCount() const;
    // The file name of a build index, or empty.
    std::string fileName(int buildIndex) const;
    // How many children the object with scene id `id` has in that scene's file, as written;
    // -1 when the scene or the id is not there.
    int childCount(int buildIndex, std::string_view id) const;

    // Loads a scene into the world; every fault is logged and false returned.
    bool load(World& world, int buildIndex) const;
    // Makes this library the world's scene loader; the library must outlive the world's use of it.
    void install(World& world) const;
    // Every problem of the folder and of every scene file, each file checked in a scratch
    // world that is thrown away (World::current() is unset afterwards). Empty when all is well.
    std::vector<std::string> checkAll() const;

private:
    struct Scene {
        std::string file;
        nlohmann::json doc;
    };
    void read(const std::filesystem::path& file);
    void checkIndices(int neededScenes);

    std::map<int, Scene> scenes_;
    std::vector<std::string> problems_;
};

}  // namespace engine
