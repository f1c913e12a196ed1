// Boots the game in WebAssembly on the shipped content (embedded at /content) and plays ten
// seconds headless, answering the shell's requests as the native runner does. Given the text
// of a native `precinct play --record` run of the same seed, it replays that run instead and
// checks the recorded state hashes, so the two builds are shown to compute the same game.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"
#include "engine/host/Script.h"
#include "engine/host/ScriptPlayer.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {
constexpr uint64_t kFrames = 600;
constexpr uint64_t kSeed = 7;
}  // namespace

int main(int argc, char** argv) {
    script::Script native;
    if (argc > 1) {
        std::vector<std::string> errors;
        native = script::parse(argv[1], "native", errors);
        for (const auto& e : errors) std::printf("%s\n", e.c_str());
        if (!errors.empty()) {
            std::printf("smoke FAILED: the native run does not parse\n");
            return 1;
        }
    }
    game::registerGameTypes();
    Host host;
    HostSettings settings;
    settings.contentDir = "/content";
    settings.seed = kSeed;
    if (!host.boot(std::move(settings))) {
        for (const auto& e : host.errors()) std::printf("%s\n", e.c_str());
        std::printf("smoke FAILED: boot\n");
        return 1;
    }
    ScriptPlayer player(host, std::move(native), "native");
    runHeadless(host, player, kFrames);
    const int scene = host.snapshot().scene;
    const bool ok = host.frames() == kFrames && scene >= 0 && player.failures() == 0;
    std::printf(
        "%s: %llu frames, %.3f s of game time, scene %d, %zu widgets, %d of %d checks against the native "
        "run failed, state hash %s\n",
        ok ? "smoke ok" : "smoke FAILED", static_cast<unsigned long long>(host.frames()), host.snapshot().time, scene,
        host.snapshot().widgets.size(), player.failures(), player.checks(), script::hashText(host.stateHash()).c_str());
    return ok ? 0 : 1;
}
