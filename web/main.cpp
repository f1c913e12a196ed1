// The browser's entry: the host behind a small C API that web/src/engine.js calls. The page
// owns the clock; it calls precinct_step with how many fixed steps are due, then reads one
// snapshot per drawn frame in place, as flat records in this module's memory.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/FlatSnapshot.h"
#include "engine/host/Host.h"
#include "engine/host/Recording.h"
#include "engine/host/Script.h"
#include "engine/store/LocalStorageBackend.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {

// Where the page finds the snapshot's records: kDirectory names the entries.
using Directory = std::array<uint32_t, 25>;

struct Shell {
    Host host;
    uint64_t seed = 1;
    std::vector<std::string> storedAtBoot;  // replay header: the settings the run began with
    std::vector<DeviceRequest> deviceRequests;
    std::vector<AdRequest> adRequests;
    FlatSnapshot snapshot;
    Directory directory{};
    std::string text;                // the last string handed to the page
    std::array<double, 10> route{};  // precinct_route_progress()
};

const char* const kDirectory[] = {"header",          "insets",         "insetCount",         "renderables",
                                  "renderableCount", "lights",         "lightCount",         "targets",
                                  "targetCount",     "particles",      "particleCount",      "points",
                                  "pointFloats",     "widgets",        "widgetCount",        "sounds",
                                  "soundCount",      "deviceRequests", "deviceRequestCount", "adRequests",
                                  "adRequestCount",  "stringCount",    "stringGeneration",   "stringSpans",
                                  "stringBytes"};
static_assert(std::size(kDirectory) == std::tuple_size_v<Directory>);

template <class T>
uint32_t address(const T* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

void fillDirectory(const FlatSnapshot& f, Directory& d) {
    d = {address(&f.header()),
         address(f.insets().data()),
         uint32_t(f.insets().size()),
         address(f.renderables().data()),
         uint32_t(f.renderables().size()),
         address(f.lights().data()),
         uint32_t(f.lights().size()),
         address(f.targets().data()),
         uint32_t(f.targets().size()),
         address(f.particles().data()),
         uint32_t(f.particles().size()),
         address(f.points().data()),
         uint32_t(f.points().size()),
         address(f.widgets().data()),
         uint32_t(f.widgets().size()),
         address(f.sounds().data()),
         uint32_t(f.sounds().size()),
         address(f.deviceRequests().data()),
         uint32_t(f.deviceRequests().size()),
         address(f.adRequests().data()),
         uint32_t(f.adRequests().size()),
         uint32_t(f.stringCount()),
         uint32_t(f.stringGeneration()),
         address(f.stringSpans().data()),
         address(f.stringBytes().data())};
}

std::unique_ptr<Shell> shell;

template <class T>
void append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A saved text as one shell word, whatever it holds: the commands are meant to be pasted.
std::string shellQuoted(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789_.:-") == std::string::npos;
    if (plain) return text;
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// One `precinct prefs set` command per stored setting, so a replay can start from the same.
std::vector<std::string> prefsCommands(const std::map<std::string, StoreValue>& stored) {
    std::vector<std::string> out;
    for (const auto& [key, value] : stored) {
        std::string typed;
        if (const int32_t* i = std::get_if<int32_t>(&value)) typed = "int " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) typed = "float " + script::number(*f);
        else typed = "string " + shellQuoted(std::get<std::string>(value));
        out.push_back("precinct prefs --prefs replay.db set " + shellQuoted(key) + " " + typed);
    }
    return out;
}

const char* hand(std::string text) {
    shell->text = std::move(text);
    return shell->text.c_str();
}

bool ready() { return shell && shell->host.booted(); }

}  // namespace

extern "C" {

// The game's log goes to the console only when the page asks (its ?dev mode): a player's
// console stays quiet, and the log's lines are for those who look for faults.
EMSCRIPTEN_KEEPALIVE void precinct_set_log(int on) {
    if (on) setLogSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    else setLogSink([](const std::string&) {});
}

// Boots on the preloaded content with the saved settings of localStorage. 1 on success;
// else precinct_errors() says why.
// A level above 0 starts the gameplay scene on that level, whatever the saved progress says.
EMSCRIPTEN_KEEPALIVE int precinct_boot(double seed, int level) {
    static bool registered = false;
    if (!registered) game::registerGameTypes();
    registered = true;
    shell = std::make_unique<Shell>();
    shell->seed = static_cast<uint64_t>(seed);
    HostSettings settings;
    settings.contentDir = "/content";
    settings.seed = shell->seed;
    settings.recordInputs = true;
    settings.openStore = [] { return std::make_unique<Store>(makeLocalStorageBackend()); };
    settings.startLevel = level;
    if (!shell->host.boot(std::move(settings))) return 0;
    shell->storedAtBoot = prefsCommands(shell->host.storedSettings());
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* precinct_errors() {
    if (!shell) return "";
    std::string all;
    for (const std::string& e : shell->host.errors()) all += e + "\n";
    return hand(std::move(all));
}

EMSCRIPTEN_KEEPALIVE double precinct_fixed_step() { return ready() ? shell->host.fixedStep() : 1.0 / 60.0; }

// Runs `count` fixed steps, keeping every request they make for the next snapshot.
EMSCRIPTEN_KEEPALIVE void precinct_step(int count) {
    if (!ready()) return;
    for (int i = 0; i < count; ++i) {
        shell->host.frame();
        append(shell->deviceRequests, shell->host.snapshot().deviceRequests);
        append(shell->adRequests, shell->host.snapshot().adRequests);
    }
}

// The last frame's snapshot, with the requests since the previous call, written in place:
// returns the directory of its records (kDirectory), valid until the next call.
EMSCRIPTEN_KEEPALIVE const uint32_t* precinct_snapshot() {
    if (!ready()) return nullptr;
    shell->snapshot.write(shell->host.snapshot(), shell->deviceRequests, shell->adRequests);
    shell->deviceRequests.clear();
    shell->adRequests.clear();
    fillDirectory(shell->snapshot, shell->directory);
    return shell->directory.data();
}

// How to read the snapshot's records (FlatSnapshot::layout() and the directory's entries), as
// JSON: read once, when the page starts.
EMSCRIPTEN_KEEPALIVE const char* precinct_snapshot_layout() {
    nlohmann::json layout = FlatSnapshot::layout();
    layout["directory"] = kDirectory;
    return hand(layout.dump());
}

// The way to the player's next goal as the host keeps it (engine/host/Route.h), in the page's
// frame (z mirrored, as the snapshot's): read every frame, so as numbers in place: the plan's
// version (0 before any), whether there is a route, the point headed for, the point aimed at,
// the metres left along the route and where the goal is now.
EMSCRIPTEN_KEEPALIVE const double* precinct_route_progress() {
    if (!ready()) return nullptr;
    const Route& r = shell->host.route();
    shell->route = {double(r.version), r.present ? 1.0 : 0.0, double(r.next),   r.aim.x,          r.aim.y,
                    -r.aim.z,          r.remaining,           r.goalPosition.x, r.goalPosition.y, -r.goalPosition.z};
    return shell->route.data();
}

// The plan itself, as JSON ({"goal": path, "points": [[x, y, z], ...]}, the page's frame): read
// when its version changes.
EMSCRIPTEN_KEEPALIVE const char* precinct_route() {
    if (!ready()) return "{}";
    const Route& r = shell->host.route();
    nlohmann::json points = nlohmann::json::array();
    for (const glm::vec3& p : r.points) points.push_back({p.x, p.y, -p.z});
    const nlohmann::json plan = {{"goal", r.goal}, {"points", std::move(points)}};
    return hand(plan.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// type: 0 down, 1 move, 2 up; position in the reference canvas, origin bottom left.
EMSCRIPTEN_KEEPALIVE void precinct_pointer(int type, int pointer, float x, float y) {
    if (!ready()) return;
    if (type == 0) shell->host.pointerDown(pointer, {x, y});
    else if (type == 1) shell->host.pointerMove(pointer, {x, y});
    else shell->host.pointerUp(pointer, {x, y});
}

EMSCRIPTEN_KEEPALIVE void precinct_key(int down, const char* name) {
    if (!ready()) return;
    if (down) shell->host.keyDown(name);
    else shell->host.keyUp(name);
}

EMSCRIPTEN_KEEPALIVE void precinct_control(const char* name, float value) {
    if (ready()) shell->host.control(name, value);
}

// The page's screen shape: the width of the 720-high reference canvas the interface fills.
EMSCRIPTEN_KEEPALIVE void precinct_screen(float canvasWidth) {
    if (ready()) shell->host.screen(canvasWidth);
}

EMSCRIPTEN_KEEPALIVE void precinct_video_done() {
    if (ready()) shell->host.videoDone();
}
EMSCRIPTEN_KEEPALIVE void precinct_advert_closed() {
    if (ready()) shell->host.advertClosed();
}
EMSCRIPTEN_KEEPALIVE void precinct_rewarded_shown() {
    if (ready()) shell->host.rewardedShown();
}
EMSCRIPTEN_KEEPALIVE void precinct_rewarded_completed() {
    if (ready()) shell->host.rewardedCompleted();
}

// The run's input so far as a `precinct play --script` file.
EMSCRIPTEN_KEEPALIVE const char* precinct_recording() {
    if (!ready()) return "";
    const Host& host = shell->host;
    std::vector<std::string> header = {"Precinct run recorded in the browser.", "To replay it natively:"};
    append(header, shell->storedAtBoot);
    header.push_back("precinct play --prefs replay.db --seed " + std::to_string(shell->seed) + " --seconds " +
                     script::number(host.runTime()) + " --script THIS_FILE");
    return hand(scriptText(scriptOf(host.recordedInputs(), host.fixedStep()), header));
}

// A debug aid for pages opened with ?dev (and the browser tests): calls a registered method of
// a component by name, as a scene binding would. 1 when the call ran. It is not input, so a
// run that used it does not replay.
EMSCRIPTEN_KEEPALIVE int precinct_dev_call(const char* path, const char* component, const char* method) {
    return ready() && shell->host.callMethod(path, component, method) ? 1 : 0;
}

}  // extern "C"
