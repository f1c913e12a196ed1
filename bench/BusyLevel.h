#pragma once
#include <memory>
#include <vector>

#include "engine/host/Host.h"
#include "engine/tests/LogCapture.h"

namespace bench {

constexpr double kStep = 1.0 / 60.0;

// Level 8: the convoy of four gangster vehicles, the minigun car and its weapon rig give the
// most live objects, behaviours and sequences of any level (measured with DenseRange(1, 13)).
constexpr int kBusiestLevel = 8;

// The shipped gameplay scene with `level` chosen, played by the autoplay bot for
// `settleSeconds` of game time, so the opening is over and the level is in full swing when
// measuring starts. Null when the game does not boot. The native and the WebAssembly
// benchmarks start from it alike, so they time the same frames.
std::unique_ptr<engine::Host> busyLevel(int level, double settleSeconds = 30.0);

// The game's log is silent while it lives: thousands of frames of it would drown the figures.
using QuietLog = engine::test::QuietLog;

double median(std::vector<double> v);

}  // namespace bench
