#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace bot {

struct AutoplaySettings {
    std::string contentDir;
    // Left empty, the store lives in memory, so a run leaves no saved progress behind.
    std::function<std::unique_ptr<engine::Store>()> openStore;
    uint64_t seed = 1;
    // A level still running after this much run time has failed.
    double secondsPerLevel = 420.0;
};

struct LevelRun {
    int level = 0;
    bool completed = false;
    std::string reason;     // why it failed; empty when completed
    double gameTime = 0.0;  // seconds of game time from the level's scene load to its result
    uint64_t frames = 0;    // frames run for it
    // False when a write to the settings store was lost; the last level of the menu flow
    // answers for the whole flow.
    bool progressSaved = true;
};

// "level 3: completed, game time 84.20 s, 5052 frames" (", failed: reason" instead).
std::string describe(const LevelRun& run);

// Level `level` started straight in the gameplay scene, as `precinct play --level N` does.
LevelRun playLevel(const AutoplaySettings& settings, int level);

// The whole game as a person meets it: splash, menu, level list, each level in turn, Next,
// and a check that the next level's button unlocked. The levels after the list's last
// button (level 13) are then played straight in the gameplay scene.
std::vector<LevelRun> playAll(const AutoplaySettings& settings);

}  // namespace bot
