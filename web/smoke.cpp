// Boots the game in WebAssembly on the shipped content (embedded at /content) and plays a
// few seconds headless, answering the shell's requests as the native runner does.
#include <cstdio>

#include "engine/host/HeadlessShell.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptPlayer.h"
#include "game/GameTypes.h"

using namespace engine;

int main() {
    game::registerGameTypes();
    Host host;
    HostSettings settings;
    settings.contentDir = "/content";
    settings.seed = 7;
    if (!host.boot(std::move(settings))) {
        for (const auto& e : host.errors()) std::printf("%s\n", e.c_str());
        std::printf("smoke FAILED: boot\n");
        return 1;
    }
    ScriptPlayer player(host, {}, "smoke");
    runHeadless(host, player, 600);
    const int scene = host.world().activeSceneIndex();
    const bool ok = host.frames() == 600 && scene >= 0;
    std::printf("%s: %llu frames, %.3f s of game time, scene %d, %zu widgets\n", ok ? "smoke ok" : "smoke FAILED",
                static_cast<unsigned long long>(host.frames()), host.world().time(), scene,
                host.snapshot().widgets.size());
    return ok ? 0 : 1;
}
