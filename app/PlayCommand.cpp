#include "app/PlayCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/Args.h"
#include "app/Content.h"
#include "app/StoreOption.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/host/HeadlessShell.h"
#include "engine/host/Recording.h"
#include "engine/store/SqliteBackend.h"

namespace {

constexpr const char* kHelp = R"(usage: precinct play [OPTIONS]
Runs the game headless at a fixed step of 1/60 s and prints its log, each line starting
with the game time and the frame. Requests for the shell are logged and answered at once.
  --scene N       start from build index N (default 0)
  --level N       start at level N in the gameplay scene (held for the run, not saved)
  --seed S        seed of the game's random numbers (default 1)
  --prefs PATH    the settings store (default: the user's data folder; "": in memory)
  --seconds T     run time in seconds (default 10)
  --script FILE   timed inputs and checks (see README, "Command line")
  --record FILE   write the run's inputs as a script that replays it exactly
  --content DIR   the content folder (default: the source tree's)
Exit 0: ran, every check passed; 1: a check failed, or progress was not saved (the
store could not be written); 2: bad arguments, files or content.
)";

// A recording of an hour of play is a few MiB; a script far beyond that is a mistake (or
// /dev/zero), and would be read into memory whole.
constexpr std::uintmax_t kLongestScript = std::uintmax_t(64) << 20;

struct PlayOptions {
    std::optional<int> scene;
    std::optional<int> level;
    uint64_t seed = 1;
    std::optional<std::string> prefs;
    double seconds = 10.0;
    std::string scriptFile;
    std::string recordFile;
    std::string content = defaultContentDir();
};

// Fits a plain assignment to the setter's contract, in which an empty string means accepted.
std::string keep(std::string& to, const std::string& value) {
    to = value;
    return {};
}

// The returned setter refers to the caller's optional, which must outlive it; in parse the options
// struct does. A bad number is stored as well, but the error ends the parse.
std::function<std::string(const std::string&)> intInto(std::optional<int>& to, const char* what) {
    return [&to, what](const std::string& v) {
        int n = 0;
        std::string e = readInt(v, what, n);
        to = n;
        return e;
    };
}

std::string parse(const std::vector<std::string>& args, PlayOptions& o) {
    const std::vector<Option> options{
        {"--scene", intInto(o.scene, "a build index")},
        {"--level", intInto(o.level, "a level number")},
        {"--seed", [&](const std::string& v) { return readSeed(v, o.seed); }},
        {"--prefs", [&](const std::string& v) { return readStorePath(v, o.prefs); }},
        {"--seconds", [&](const std::string& v) { return readSeconds(v, o.seconds); }},
        {"--script", [&](const std::string& v) { return keep(o.scriptFile, v); }},
        {"--record", [&](const std::string& v) { return keep(o.recordFile, v); }},
        {"--content", [&](const std::string& v) { return keep(o.content, v); }},
    };
    std::vector<std::string> words;
    if (std::string e = parseOptions(args, options, words); !e.empty()) return e;
    if (!words.empty()) return "unexpected '" + words[0] + "'";
    if (o.scene && o.level) return "give --scene or --level, not both";
    if (o.level) return checkLevel(o.content, *o.level);
    return {};
}

bool folderExists(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // A bare name such as run.txt has no parent path and means the current folder, which needs no
    // check.
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// The command line of the run without its script and record files, for the replay's header.
std::string replayCommand(const std::vector<std::string>& args) {
    std::string line = "precinct play";
    for (size_t i = 0; i < args.size(); ++i) {
        // Drops the option together with its value: "--seed 7 --record run.txt" becomes "precinct
        // play --seed 7", and the header then adds its own --script.
        if ((args[i] == "--script" || args[i] == "--record") && i + 1 < args.size()) {
            ++i;
            continue;
        }
        line += " " + args[i];
    }
    return line;
}

void toStdout(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int runPlay(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    PlayOptions o;
    if (std::string e = parse(args, o); !e.empty()) return usageError("play", e);

    engine::script::Script script;
    if (!o.scriptFile.empty()) {
        std::string text;
        std::string problem;
        if (!engine::readRegularFile(o.scriptFile, kLongestScript, text, problem))
            return usageError("play", "cannot read script '" + o.scriptFile + "': " + problem);
        std::vector<std::string> errors;
        script = engine::script::parse(text, o.scriptFile, errors);
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (!errors.empty()) return usageError("play", "the script has errors");
    }
    // Written after the run; an earlier recording stays as it was if the run fails to start.
    if (!o.recordFile.empty() && !folderExists(o.recordFile))
        return usageError("play", "no folder for '" + o.recordFile + "'");

    engine::HostSettings settings;
    settings.contentDir = o.content;
    settings.seed = o.seed;
    settings.startScene = o.scene.value_or(0);
    settings.startLevel = o.level.value_or(0);
    settings.recordInputs = !o.recordFile.empty();
    settings.openStore = storeAt(o.prefs.value_or(engine::defaultStorePath()));
    engine::Host host;
    if (!host.boot(std::move(settings))) {
        for (const std::string& e : host.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "precinct play: the game did not start; nothing was written\n");
        return kUsageError;
    }

    engine::setLogSink(toStdout);
    engine::ScriptPlayer player(host, std::move(script), o.scriptFile);
    const auto frames = uint64_t(std::llround(o.seconds / host.fixedStep()));
    engine::runHeadless(host, player, frames);
    if (player.checks() > 0 || player.failures() > 0)
        engine::log("script: " + std::to_string(player.checks()) + " checks, " + std::to_string(player.failures()) +
                    " failed");
    const bool saved = host.settingsSaved();
    engine::setLogSink({});

    if (!o.recordFile.empty()) {
        std::ofstream record(o.recordFile, std::ios::binary | std::ios::trunc);
        record << engine::scriptText(engine::scriptOf(host.recordedInputs(), host.fixedStep()),
                                     {"Recorded run; replay with:", replayCommand(args) + " --script FILE"});
        // Most of it reaches the file only when the stream is closed (a full disk fails there).
        record.close();
        if (record.fail()) return usageError("play", "cannot write '" + o.recordFile + "'");
    }
    return player.failures() > 0 || !saved ? 1 : 0;
}
