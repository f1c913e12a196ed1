// precinct_fuzz: rounds of mutated scene files. Each mutant (one shipped scene file changed
// by SceneMutator, seeded from the round's seed and its number) is checked as check-content
// checks it; one that loads is played: the gameplay scene by the autoplay bot in a random
// level, the others with random taps. A mutant may be refused with faults, never crash, hang
// or trip a sanitizer. Each runs in a child process, so one crash does not end the round;
// crashing mutants are kept for replay (--only N).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/Args.h"
#include "app/Content.h"
#include "bot/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/host/EngineTypes.h"
#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneFile.h"
#include "game/GameTypes.h"
#include "tools/fuzz/SceneMutator.h"

namespace {

namespace fs = std::filesystem;

// The defaults quoted here repeat the initial values in Options, so change both together.
constexpr const char* kHelp = R"(usage: precinct_fuzz [OPTIONS]
Checks and plays seeded mutants of the shipped scene files; exit 1 when one crashes or hangs.
  --seed S      the round's seed (default 1)
  --mutants N   how many (default 300)
  --seconds T   run time each loaded mutant is played (default 3)
  --jobs J      mutants at once (default 4)
  --only N      just mutant N of the round (to replay a crash)
  --keep DIR    where crashing mutants are written (default: fuzz-crashes)
  --content DIR the content folder (default: the source tree's)
)";

// How a child ended: refused with faults, or loaded and played. Anything else is a crash.
enum Ending { kParseFault = 10, kCheckFault = 11, kPlayed = 12, kNotStarted = 13 };
constexpr unsigned kMutantSeconds = 120;  // a mutant still running then hangs

struct Options {
    uint64_t seed = 1;
    int mutants = 300;
    double seconds = 3.0;
    int jobs = 4;
    // Negative means the whole round. From 0 on it picks that one mutant, and `mutants` no longer
    // matters.
    int only = -1;
    std::string keep = "fuzz-crashes";
    std::string content = defaultContentDir();
};

// buildIndex is the place in the list main() loads; play() uses it to tell the level scene from
// the others and to choose the start scene.
struct Scene {
    std::string file;
    int buildIndex;
    nlohmann::json doc;
};

// `scene` points into the vector filled by main(), so that vector must be complete before the
// first make() and must not grow afterwards.
struct Mutant {
    int number;
    const Scene* scene;
    std::string text;
    std::string what;
    int level;
};

// The SplitMix64 mixing step: neighbouring inputs give unrelated outputs, so mutants 7 and 8 share
// no visible pattern. The unsigned arithmetic is meant to wrap.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With the same scene files, a mutant follows from the round's seed and its number alone, so
// --only N rebuilds it without making the ones before. Changing the order or number of draws from
// `pick` would turn every recorded seed and number into a different mutant.
Mutant make(const std::vector<Scene>& scenes, uint64_t seed, int number) {
    // Seed 1 with number 2 feeds 1000005 to mix(), seed 2 with number 2 feeds 2000008, so nearby
    // rounds overlap only when mutant numbers lie 1000003 apart.
    const uint64_t own = mix(seed * 1000003u + uint64_t(number));
    std::mt19937_64 pick(own);
    // The gameplay scene holds most of the content, the splash scene almost none.
    const int weights[] = {15, 35, 50};
    // The weights follow the load order in main(): splash 15%, menu 35%, gameplay 50%.
    std::discrete_distribution<int> which(std::begin(weights), std::end(weights));
    // The braces fix the order of the draws: scene first, then level. The remainder 0 to 12 plus 1
    // gives levels 1 to 13; a level is drawn for each scene, though play() uses it only for the
    // gameplay one.
    Mutant m{number, &scenes[size_t(which(pick)) % scenes.size()], {}, {}, int(pick() % 13) + 1};
    m.text = fuzz::SceneMutator(own).mutate(m.scene->doc, m.what);
    return m;
}

// Plays a mutant that loaded; false when the game refused to start (the folder's checks
// found what one file alone does not show). Only the child runs this.
bool play(const Mutant& m, const std::vector<Scene>& scenes, const fs::path& folder, double seconds) {
    fs::create_directories(folder / "scenes");
    // The game needs the whole folder, so the unchanged scenes are written beside the mutant,
    // which takes its own scene's file name. Comparing addresses works because m.scene points into
    // this same vector. Each stream is a temporary closed at the end of its statement, so the
    // files are complete before the game reads them.
    for (const Scene& s : scenes)
        std::ofstream(folder / "scenes" / s.file, std::ios::binary) << (&s == m.scene ? m.text : s.doc.dump());
    if (m.scene->buildIndex == engine::Host::levelScene()) {
        bot::AutoplaySettings settings;
        settings.contentDir = folder.string();
        settings.secondsPerLevel = seconds;
        // rfind from position 0 matches only at the start of the text. Any other reason, a lost
        // level included, counts as played; this depends on the bot's exact wording.
        return bot::playLevel(settings, m.level).reason.rfind("the game did not start", 0) != 0;
    }
    engine::Host host;
    engine::HostSettings settings;
    settings.contentDir = folder.string();
    settings.startScene = m.scene->buildIndex;
    if (!host.boot(std::move(settings))) return false;
    // Seeded by the mutant's number, so a replay taps the same places.
    std::mt19937 taps(uint32_t(m.number));
    // Run time is counted in frames at 60 per second, not by the clock: 3 seconds make 180 frames.
    const auto frames = uint64_t(seconds * 60.0);
    for (uint64_t f = 0; f < frames; ++f) {
        // Taps fall on frames 5, 15, 25 and so on, 18 of them in 180 frames. Down and up are both
        // sent before the same frame() call.
        if (f % 10 == 5) {
            const glm::vec2 at(float(taps() % 1280), float(taps() % 720));
            host.pointerDown(0, at);
            host.pointerUp(0, at);
        }
        host.frame();
        engine::answerRequests(host);
    }
    return true;
}

// Each way out is _exit, so the copy of the parent made by fork never runs the parent's exit
// handlers or static destructors. The exit code is the only result handed back to reap().
[[noreturn]] void runChild(const Mutant& m, const std::vector<Scene>& scenes, const fs::path& folder, double seconds) {
    // The default action of SIGALRM ends the process, which describeEnd() reports as hung. The
    // limit is real time and covers parsing, checking and playing together.
    alarm(kMutantSeconds);
    // Log lines from mutants are dropped, so they do not mix with the round's report.
    engine::setLogSink([](const std::string&) {});
    nlohmann::json doc;
    std::string error;
    if (!engine::parseScene(m.text, m.scene->file, doc, error)) _exit(kParseFault);
    {
        // Used for the check alone; the block destroys it before play() starts a game of its own.
        engine::World scratch;
        if (!engine::checkScene(scratch, doc, m.scene->file).empty()) _exit(kCheckFault);
    }
    const bool started = play(m, scenes, folder, seconds);
    // _exit does not flush stdio, so buffered output from the play would be lost without this.
    std::fflush(nullptr);
    _exit(started ? kPlayed : kNotStarted);
}

// Used only for endings outside the Ending codes: a signal, or a foreign exit code such as one a
// sanitizer sets.
std::string describeEnd(int status) {
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "hung" : std::string("signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// Returns an empty text when the arguments are fine, otherwise the message for main() to print.
std::string parse(const std::vector<std::string>& args, Options& o) {
    // The returned handler holds a reference to the field in `o`, not a copy, so parseOptions()
    // writes straight into the caller's Options.
    auto count = [](int& to, const char* what) {
        return [&to, what](const std::string& v) { return readInt(v, what, to); };
    };
    const std::vector<Option> options{
        {"--seed", [&](const std::string& v) { return readSeed(v, o.seed); }},
        {"--mutants", count(o.mutants, "a number of mutants")},
        {"--seconds", [&](const std::string& v) { return readSeconds(v, o.seconds); }},
        {"--jobs", count(o.jobs, "a number of jobs")},
        {"--only", count(o.only, "a mutant number")},
        {"--keep", [&](const std::string& v) { return o.keep = v, std::string(); }},
        {"--content", [&](const std::string& v) { return o.content = v, std::string(); }},
    };
    std::vector<std::string> words;
    if (std::string e = parseOptions(args, options, words); !e.empty()) return e;
    if (!words.empty()) return "unexpected '" + words[0] + "'";
    // With jobs at 0 the loop in main() that reaps while running.size() >= jobs would never end,
    // since an empty map still satisfies it. Zero mutants is allowed and gives an empty round.
    if (o.jobs < 1 || o.mutants < 0) return "--jobs from 1, --mutants from 0";
    return {};
}

}  // namespace

// Exits with 0 when no mutant crashed, 1 when one did, and kUsageError when the round could not be
// set up: bad arguments, unreadable content or no work folder.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (wantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    Options o;
    if (std::string e = parse(args, o); !e.empty()) {
        std::fprintf(stderr, "precinct_fuzz: %s\n", e.c_str());
        return kUsageError;
    }
    // The mutants are checked straight through the scene loader, before any boot.
    engine::registerEngineTypes();
    game::registerGameTypes();
    std::vector<Scene> scenes;
    for (const char* file : {"splash.json", "menu.json", "gameplay.json"}) {
        // The index is the count of scenes loaded so far: splash 0, menu 1, gameplay 2. The order
        // of the file list therefore matters to play() and to the weights in make().
        Scene s{file, int(scenes.size()), {}};
        std::string error;
        if (!engine::parseScene(readFile(fs::path(o.content) / "scenes" / file), file, s.doc, error)) {
            std::fprintf(stderr, "precinct_fuzz: the content itself is bad: %s\n", error.c_str());
            return kUsageError;
        }
        scenes.push_back(std::move(s));
    }
    std::string pattern = (fs::temp_directory_path() / "precinct-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path may be taken from
    // `pattern` only after this call.
    if (!mkdtemp(pattern.data())) return kUsageError;
    const fs::path work = pattern;

    const auto started = std::chrono::steady_clock::now();
    std::map<int, int> endings;
    std::map<pid_t, Mutant> running;
    int crashes = 0;
    const int first = o.only >= 0 ? o.only : 0;
    const int last = o.only >= 0 ? o.only + 1 : o.mutants;
    // Blocks until some child ends, whichever is first, and books its result. Each child is
    // entered in `running` before the next reap, so at() finds it.
    auto reap = [&] {
        int status = 0;
        const pid_t child = wait(&status);
        if (child < 0) return;
        const Mutant m = std::move(running.at(child));
        running.erase(child);
        // A mutant refused before play() never made its folder; remove_all does nothing then.
        fs::remove_all(work / std::to_string(m.number));
        // The exit status has meaning only for a normal exit. A signal becomes -1, outside the
        // range 10 to 13, and so counts as a crash.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code >= kParseFault && code <= kNotStarted) {
            ++endings[code];
            return;
        }
        ++crashes;
        fs::create_directories(o.keep);
        // Mutant 42 of seed 1 on the gameplay scene is kept as mutant-1-42-gameplay.json.
        const fs::path kept = fs::path(o.keep) / ("mutant-" + std::to_string(o.seed) + "-" + std::to_string(m.number) +
                                                  "-" + m.scene->file);
        std::ofstream(kept, std::ios::binary) << m.text;
        std::printf("mutant %d (%s, level %d: %s) %s; kept as %s; replay: --seed %llu --only %d\n", m.number,
                    m.scene->file.c_str(), m.level, m.what.c_str(), describeEnd(status).c_str(), kept.c_str(),
                    static_cast<unsigned long long>(o.seed), m.number);
        std::fflush(stdout);
    };
    for (int n = first; n < last; ++n) {
        Mutant m = make(scenes, o.seed, n);
        // fork copies unflushed stdio buffers; without this the child's own flush would print the
        // parent's pending text a second time.
        std::fflush(nullptr);
        const pid_t child = fork();
        // runChild does not return, so only the parent goes on from here. With 4 jobs it then
        // waits whenever 4 children are running, until one has ended.
        if (child == 0) runChild(m, scenes, work / std::to_string(n), o.seconds);
        if (child < 0) {
            std::perror("precinct_fuzz: fork");
            break;
        }
        running.emplace(child, std::move(m));
        while (int(running.size()) >= o.jobs) reap();
    }
    while (!running.empty()) reap();
    // Must follow the last reap, since running children still use folders in here.
    fs::remove_all(work);

    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d mutants of seed %llu in %.1f s: %d refused as bad JSON, %d refused with faults, %d refused by the "
        "folder's checks, %d loaded and played, %d crashed or hung\n",
        last - first, static_cast<unsigned long long>(o.seed), took, endings[kParseFault], endings[kCheckFault],
        endings[kNotStarted], endings[kPlayed], crashes);
    return crashes ? 1 : 0;
}
