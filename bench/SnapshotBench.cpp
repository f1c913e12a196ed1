// The host's snapshot of the shipped gameplay scene with a busy level in full swing: what
// every frame pays on top of the world's own work before a shell draws anything.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BusyLevel.h"
#include "engine/host/FlatSnapshot.h"
#include "engine/host/Host.h"
#include "engine/host/HostTesting.h"

namespace {

// The bot plays the level into its busy part; then each iteration runs one world frame
// untimed (so poses, texts and sounds change as they do in play) and times the snapshot
// alone, counting its heap allocations.
void BM_HostSnapshot(benchmark::State& state) {
    const int level = int(state.range(0));
    const bench::QuietLog quiet;
    const std::unique_ptr<engine::Host> host = bench::busyLevel(level);
    if (!host) {
        state.SkipWithError("the game did not boot");
        return;
    }
    engine::World& world = engine::HostTesting::world(*host);
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.frame(bench::kStep);
        state.ResumeTiming();
        const size_t before = bench::allocations.load();
        const auto begin = std::chrono::steady_clock::now();
        host->buildSnapshot();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(host->snapshot().renderables.data());
    }
    const engine::Snapshot& s = host->snapshot();
    double objects = 0.0, active = 0.0;
    world.forEachObject([&](engine::GameObject& o) {
        ++objects;
        if (o.activeInHierarchy()) ++active;
    });
    state.counters["objects"] = objects;
    state.counters["active_objects"] = active;
    state.counters["renderables"] = double(s.renderables.size());
    state.counters["widgets"] = double(s.widgets.size());
    state.counters["sounds"] = double(s.sounds.size());
    state.counters["lights"] = double(s.lights.size());
    state.counters["particles"] = double(s.particles.size());
    state.counters["allocs/snapshot"] = double(allocations) / double(micros.size());
    state.counters["median_us"] = bench::median(micros);
}

// The snapshot as the browser reads it: the flat records written from the host's snapshot
// after each frame (the host's own snapshot untimed), counting heap allocations.
void BM_FlatSnapshot(benchmark::State& state) {
    const bench::QuietLog quiet;
    const std::unique_ptr<engine::Host> host = bench::busyLevel(int(state.range(0)));
    if (!host) {
        state.SkipWithError("the game did not boot");
        return;
    }
    engine::FlatSnapshot flat;
    const std::vector<engine::DeviceRequest> noDevice;
    const std::vector<engine::AdRequest> noAds;
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host->frame();
        state.ResumeTiming();
        const size_t before = bench::allocations.load();
        const auto begin = std::chrono::steady_clock::now();
        flat.write(host->snapshot(), noDevice, noAds);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(flat.renderables().data());
    }
    state.counters["renderables"] = double(flat.renderables().size());
    state.counters["strings"] = double(flat.stringCount());
    state.counters["allocs/write"] = double(allocations) / double(micros.size());
    state.counters["median_us"] = bench::median(micros);
}

}  // namespace

// Level 8 has the most live objects; level 1 is the first a player meets.
BENCHMARK(BM_HostSnapshot)->Arg(8)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FlatSnapshot)->Arg(8)->Unit(benchmark::kMicrosecond)->Iterations(3000);
