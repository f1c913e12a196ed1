// The whole game played by the autoplay bot, and a frame of the shipped gameplay scene with
// its busiest level in full swing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BusyLevel.h"
#include "bot/Autoplay.h"
#include "engine/host/EngineTypes.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"
#include "engine/physics/Collider.h"
#include "game/GameTypes.h"

namespace {

bot::AutoplaySettings settings() {
    engine::registerEngineTypes();
    game::registerGameTypes();
    bot::AutoplaySettings s;
    s.contentDir = PRECINCT_CONTENT_DIR;
    s.seed = 1;
    return s;
}

void addRunCounters(benchmark::State& state, const std::vector<bot::LevelRun>& runs, double wall) {
    double gameTime = 0.0, frames = 0.0, completed = 0.0;
    for (const bot::LevelRun& r : runs) {
        gameTime += r.gameTime;
        frames += double(r.frames);
        completed += r.completed ? 1.0 : 0.0;
    }
    state.counters["levels"] = double(runs.size());
    state.counters["completed"] = completed;
    state.counters["game_s"] = gameTime;
    state.counters["wall_s"] = wall;
    state.counters["wall/game"] = wall / gameTime;
    state.counters["us/frame"] = 1e6 * wall / frames;
}

template <class Play>
void autoplay(benchmark::State& state, Play play) {
    const bot::AutoplaySettings s = settings();
    std::vector<bot::LevelRun> runs;
    double wall = 0.0;
    for (auto _ : state) {
        const bench::QuietLog quiet;
        const auto begin = std::chrono::steady_clock::now();
        runs = play(s);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    addRunCounters(state, runs, wall);
}

// `precinct autoplay --all`: splash, menu, level list, each level, Next; it stops at the
// first level that fails.
void BM_AutoplayAll(benchmark::State& state) {
    autoplay(state, [](const auto& s) { return bot::playAll(s); });
}

// Every level started straight, so one that fails does not hide the cost of those after it.
void BM_AutoplayEachLevel(benchmark::State& state) {
    autoplay(state, [](const auto& s) {
        std::vector<bot::LevelRun> runs;
        for (int level = 1; level <= 13; ++level) runs.push_back(bot::playLevel(s, level));
        return runs;
    });
}

// What the frame has to handle, for reading the numbers.
void addSceneCounters(benchmark::State& state, engine::World& world) {
    double active = 0.0, colliders = 0.0;
    world.forEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        ++active;
        for (const auto& c : o.components())
            if (engine::componentCast<engine::Collider>(c.get()) && c->enabled()) ++colliders;
    });
    state.counters["active_objects"] = active;
    state.counters["colliders"] = colliders;
    state.counters["behaviours"] = double(world.updatingCount());
    state.counters["sequences"] = double(world.scheduler().liveSequences());
}

// World frames at the fixed step once the bot has played the level into its busy part; the
// bot's held controls stay as they were, so the cars keep moving. The frames themselves run
// without the bot and without the host's snapshot.
void BM_GameplayFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    const bench::QuietLog quiet;
    const std::unique_ptr<engine::Host> host = bench::busyLevel(level);
    if (!host) {
        state.SkipWithError("the game did not boot");
        return;
    }
    engine::World& world = engine::HostTesting::world(*host);
    addSceneCounters(state, world);
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        world.frame(bench::kStep);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["allocs/frame"] = double(bench::allocations.load() - before) / double(micros.size());
    state.counters["median_us"] = bench::median(micros);
}

}  // namespace

BENCHMARK(BM_AutoplayAll)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_AutoplayEachLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GameplayFrame)->Arg(bench::kBusiestLevel)->Unit(benchmark::kMicrosecond)->Iterations(3000);
