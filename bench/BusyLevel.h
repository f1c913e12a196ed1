#pragma once
#include <memory>
#include <vector>

#include "engine/host/Host.h"

namespace bench {

constexpr double kStep = 1.0 / 60.0;

// The shipped gameplay scene with `level` chosen, played by the autoplay bot for
// `settleSeconds` of game time, so the opening is over and the level is in full swing when
// measuring starts. Null when the game does not boot.
std::unique_ptr<engine::Host> busyLevel(int level, double settleSeconds = 30.0);

double median(std::vector<double> v);

}  // namespace bench
