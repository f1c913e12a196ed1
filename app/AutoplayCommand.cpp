#include "app/AutoplayCommand.h"

#include <cstdio>
#include <optional>

#include "app/Args.h"
#include "app/Content.h"
#include "app/StoreOption.h"
#include "bot/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/host/ContentCheck.h"
#include "engine/store/SqliteBackend.h"

namespace {

constexpr const char* kHelp = R"(usage: precinct autoplay [--level N | --all] [OPTIONS]
Plays the game headless as a player would, through taps, the joystick and the driving
controls, and prints one line per level: completed or failed, game time, frames.
  --level N       play level N, started straight in the gameplay scene (default 1)
  --all           play the menu flow: splash, menu, level list, each level, Next, and check
                  that the next level's button unlocks; level 13 is then played straight
  --seed S        seed of the game's random numbers (default 1)
  --prefs PATH    the settings store (default, or "": in memory, so nothing is saved)
  --seconds T     run time allowed for each level (default 420)
  --content DIR   the content folder (default: the source tree's)
  --log           print the game's log to standard error
Exit 0: every level played was completed; 1: one failed, or progress was not saved (the
store could not be written); 2: bad arguments or files, or content that does not load.
)";

struct AutoplayOptions {
    std::optional<int> level;
    bool all = false;
    bool log = false;
    uint64_t seed = 1;
    std::optional<std::string> prefs;
    double seconds = 420.0;
    std::string content = defaultContentDir();
};

std::string parse(const std::vector<std::string>& args, AutoplayOptions& o) {
    const std::vector<Option> options{
        {"--level",
         [&](const std::string& v) {
             int n = 0;
             std::string e = readInt(v, "a level number", n);
             o.level = n;
             return e;
         }},
        {"--seed", [&](const std::string& v) { return readSeed(v, o.seed); }},
        {"--prefs", [&](const std::string& v) { return readStorePath(v, o.prefs); }},
        {"--seconds", [&](const std::string& v) { return readSeconds(v, o.seconds); }},
        {"--content", [&](const std::string& v) { return o.content = v, std::string(); }},
    };
    // The two flags take no value, which the shared reader does not know.
    std::vector<std::string> valued;
    for (const std::string& a : args) {
        if (a == "--all") o.all = true;
        else if (a == "--log") o.log = true;
        else valued.push_back(a);
    }
    std::vector<std::string> words;
    if (std::string e = parseOptions(valued, options, words); !e.empty()) return e;
    if (!words.empty()) return "unexpected '" + words[0] + "'";
    if (o.all && o.level) return "give --level or --all, not both";
    if (o.level) return checkLevel(o.content, *o.level);
    return {};
}

}  // namespace

int runAutoplay(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    AutoplayOptions o;
    if (std::string e = parse(args, o); !e.empty()) return usageError("autoplay", e);

    // Content that does not load is the same fault here as for play, not a failed level.
    if (const auto faults = engine::checkContent(o.content, kGameScenes).faults; !faults.empty()) {
        for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
        std::fprintf(stderr, "precinct autoplay: the game did not start\n");
        return kUsageError;
    }
    bot::AutoplaySettings settings;
    settings.contentDir = o.content;
    settings.seed = o.seed;
    settings.secondsPerLevel = o.seconds;
    settings.openStore = storeAt(o.prefs.value_or(""));
    if (!o.log) engine::setLogSink([](const std::string&) {});

    const std::vector<bot::LevelRun> runs =
        o.all ? bot::playAll(settings) : std::vector<bot::LevelRun>{bot::playLevel(settings, o.level.value_or(1))};
    engine::setLogSink({});
    bool allCompleted = !runs.empty();
    bool saved = true;
    for (const bot::LevelRun& run : runs) {
        std::printf("%s\n", bot::describe(run).c_str());
        allCompleted = allCompleted && run.completed;
        saved = saved && run.progressSaved;
    }
    return allCompleted && saved ? 0 : 1;
}
