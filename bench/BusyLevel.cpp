/*
 * Boots a game host at one level with a fixed seed and lets a bot play it until the settle time
 * has passed, so that timing starts from a repeatable, busy state.
 */
#include "bench/BusyLevel.h"

#include <algorithm>

#include "bot/Pilot.h"
#include "engine/host/EngineTypes.h"
#include "engine/host/HeadlessShell.h"
#include "game/GameTypes.h"

namespace bench {

std::unique_ptr<engine::Host> busyLevel(int level, double settleSeconds) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    auto host = std::make_unique<engine::Host>();
    engine::HostSettings hs;
    hs.contentDir = PRECINCT_CONTENT_DIR;
    hs.seed = 1;
    hs.startLevel = level;
    if (!host->boot(std::move(hs))) return nullptr;
    bot::Pilot pilot(*host);
    for (double t = 0.0; t < settleSeconds; t += kStep) {
        // The bot acts before the frame that reads its controls.
        pilot.step();
        host->frame();
        engine::answerRequests(*host);
    }
    return host;
}

// By value, since nth_element reorders its input; an even count yields the upper middle, so {1, 2,
// 3, 4} gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
