// Boots the engine in WebAssembly on the shipped content and runs a few seconds of frames.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Ticker : public Behaviour {
public:
    ENGINE_TYPE(Ticker)
    static void describe(Describe<Ticker>&) {}
    int ticks = 0;
    Sequence tick() {
        ++ticks;
        co_await wait(0.5f);
        startSequence("tick", tick());
    }
    void start() override { startSequence("tick", tick()); }
};
}  // namespace

int main() {
    World world(std::make_unique<Store>(makeLocalStorageBackend()), 7);
    auto* ticker = world.createObject("ticker")->addComponent<Ticker>();
    for (int i = 0; i < 600; ++i) world.frame(1.0 / 60.0);
    world.store().setInt("smoke", ticker->ticks);
    const bool ok = ticker->ticks == 21 && world.store().getInt("smoke") == 21;
    std::printf("%s: %d ticks in %.3f s\n", ok ? "smoke ok" : "smoke FAILED", ticker->ticks, world.time());
    return ok ? 0 : 1;
}
