#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/tests/LogCapture.h"

namespace bench {

constexpr double kStep = 1.0 / 60.0;

// The shipped gameplay scene with `level` chosen, played by the autoplay bot for
// `settleSeconds` of game time, so the opening is over and the level is in full swing when
// measuring starts. Null, with the benchmark marked skipped, when the game does not boot.
std::unique_ptr<engine::Host> busyLevel(benchmark::State& state, int level, double settleSeconds = 30.0);

// The game's log is silent while it lives: thousands of frames of it would drown the figures.
using QuietLog = engine::test::QuietLog;

double median(std::vector<double> v);

}  // namespace bench
