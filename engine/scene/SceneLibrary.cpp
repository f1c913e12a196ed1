/*
 * Reads a folder of scene documents once, in the constructor, and keeps each usable one in a map
 * keyed by build index. What goes wrong there is collected as text instead of thrown, so a library
 * with problems still serves the scenes it could read. The later methods are const and work from
 * the parsed documents without going back to disk. The world's scene loader ends up in load, while
 * checkAll adds the faults found by test-building each kept scene.
 */
#include "engine/scene/SceneLibrary.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/SceneFile.h"

namespace engine {

namespace {
// Scene files are the game's own; their size is the content's business.
constexpr auto kNoLimit = std::numeric_limits<std::uintmax_t>::max();
}  // namespace

SceneLibrary::SceneLibrary(const std::filesystem::path& contentDir, int neededScenes) {
    const std::filesystem::path folder = contentDir / "scenes";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        // Returning here skips checkIndices, so a missing folder gives one problem and not one
        // more per needed scene.
        problems_.push_back(folder.string() + ": scene folder not found");
        return;
    }
    // Every .json entry, so one that is no file (a folder, a link to nothing) is named.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order differs between machines; messages and duplicate winners must not.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) read(f);
    checkIndices(neededScenes);
}

void SceneLibrary::read(const std::filesystem::path& path) {
    const std::string file = path.filename().string();
    std::string text;
    std::string error;
    if (!readRegularFile(path, kNoLimit, text, error)) {
        problems_.push_back(file + ": " + error);
        return;
    }
    Scene scene{file, {}};
    if (!parseScene(text, file, scene.doc, error)) {
        problems_.push_back(error);
        return;
    }
    // A document whose top level is not an object takes the same path as one without the key.
    auto index = scene.doc.is_object() ? scene.doc.find("buildIndex") : scene.doc.end();
    if (index == scene.doc.end() || !index->is_number_integer() || index->get<int64_t>() < 0 ||
        index->get<int64_t>() > 100000) {
        problems_.push_back(file + ": needs a \"buildIndex\" (a whole number from 0)");
        return;
    }
    const int at = index->get<int>();
    // emplace keeps the entry already there, so if a.json and b.json both say 3, a.json stays and
    // b.json is reported. The message uses `file` because `scene` may have been moved from by
    // then.
    auto [it, added] = scenes_.emplace(at, std::move(scene));
    if (!added)
        problems_.push_back(file + ": buildIndex " + std::to_string(at) + " is also used by " + it->second.file);
}

void SceneLibrary::checkIndices(int neededScenes) {
    // With indices 0 and 3 found and 2 needed, the loop runs to 3 and reports 1 and 2; with 6
    // needed it also reports 4 and 5.
    for (int i = 0; i < std::max(sceneCount(), neededScenes); ++i)
        if (!scenes_.count(i)) problems_.push_back("scenes: no scene has buildIndex " + std::to_string(i));
}

// The map is ordered, so its last key is the highest index; gaps below it count too.
int SceneLibrary::sceneCount() const { return scenes_.empty() ? 0 : scenes_.rbegin()->first + 1; }

std::string SceneLibrary::fileName(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string() : it->second.file;
}

namespace {

// The children of the object with this id, searched depth first; -1 when none has it.
int childCountOf(const nlohmann::json& objects, std::string_view id) {
    if (!objects.is_array()) return -1;
    for (const nlohmann::json& o : objects) {
        if (!o.is_object()) continue;
        auto children = o.find("children");
        const bool hasChildren = children != o.end() && children->is_array();
        auto own = o.find("id");
        if (own != o.end() && own->is_string() && own->get<std::string_view>() == id)
            return hasChildren ? int(children->size()) : 0;
        // Zero is a real answer (found, no children), so only -1 lets the search go on to the next
        // sibling.
        if (hasChildren)
            if (const int found = childCountOf(*children, id); found >= 0) return found;
    }
    return -1;
}

}  // namespace

int SceneLibrary::childCount(int buildIndex, std::string_view id) const {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end() || !it->second.doc.is_object()) return -1;
    auto objects = it->second.doc.find("objects");
    return objects == it->second.doc.end() ? -1 : childCountOf(*objects, id);
}

bool SceneLibrary::load(World& world, int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        log("SceneLibrary: no scene has buildIndex " + std::to_string(buildIndex));
        return false;
    }
    const std::vector<std::string> errors = loadScene(world, it->second.doc, it->second.file);
    for (const auto& e : errors) log(e);
    return errors.empty();
}

void SceneLibrary::install(World& world) const {
    // The count is taken now; it stays right because only the constructor fills the map.
    world.setSceneLoader([this](World& w, int index) { return load(w, index); }, sceneCount());
}

std::vector<std::string> SceneLibrary::checkAll() const {
    // Works on a copy, so repeated calls don't pile up faults in the library.
    std::vector<std::string> out = problems_;
    World scratch;
    for (const auto& [index, scene] : scenes_) {
        std::vector<std::string> errors = checkScene(scratch, scene.doc, scene.file);
        out.insert(out.end(), errors.begin(), errors.end());
    }
    return out;
}

}  // namespace engine
