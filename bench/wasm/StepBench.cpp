// The busiest level's gameplay frame in WebAssembly, for Node: the frames BM_GameplayFrame
// times natively, from the same start (the bot's thirty seconds of play with the same seed),
// so tools/web-bench.sh can put the two side by side.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BusyLevel.h"
#include "engine/host/HostTesting.h"
#include "engine/host/Script.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3000;
    if (frames <= 0) {
        std::printf("usage: precinct_step_bench [frames > 0]\n");
        return 2;
    }
    const bench::QuietLog quiet;
    const std::unique_ptr<engine::Host> host = bench::busyLevel(bench::kBusiestLevel);
    if (!host) {
        std::printf("step bench FAILED: the game did not boot\n");
        return 1;
    }
    engine::World& world = engine::HostTesting::world(*host);
    std::vector<double> micros;
    micros.reserve(size_t(frames));
    for (long i = 0; i < frames; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        world.frame(bench::kStep);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    std::printf("wasm gameplay frame, level %d: median_us=%.3f over %ld frames, state hash %s\n", bench::kBusiestLevel,
                bench::median(micros), frames, engine::script::hashText(host->stateHash()).c_str());
    return 0;
}
