#include "app/CheckContentCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/Args.h"
#include "app/Content.h"
#include "engine/host/ContentCheck.h"

namespace {

constexpr const char* kHelp = R"(usage: precinct check-content [DIR]
Loads every scene file of DIR/scenes in a scratch world and prints every fault found.
DIR defaults to the source tree's content folder. Exit 0: all good; 1: faults; 2: bad DIR.
)";

}  // namespace

int runCheckContent(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::vector<std::string> words;
    if (std::string e = parseOptions(args, {}, words); !e.empty()) return usageError("check-content", e);
    if (words.size() > 1) return usageError("check-content", "give at most one folder");
    const std::string dir = words.empty() ? defaultContentDir() : words[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return usageError("check-content", "no folder '" + dir + "'");
    const std::string scenes = (std::filesystem::path(dir) / "scenes").string();
    if (!std::filesystem::is_directory(scenes, ec))
        return usageError("check-content", "no folder '" + scenes + "' of scene files");

    const engine::ContentCheck check = engine::checkContent(dir, kGameScenes);
    for (const std::string& p : check.faults) std::printf("%s\n", p.c_str());
    if (!check.faults.empty()) {
        std::printf("%zu fault%s in %s\n", check.faults.size(), check.faults.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("%s: %d scene%s, all good\n", dir.c_str(), check.scenes, check.scenes == 1 ? "" : "s");
    return 0;
}
