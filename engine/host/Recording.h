#pragma once
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/Script.h"

namespace engine {

// A script of raw inputs and the shell's outcomes at the run times they arrived, which
// replays the recorded run exactly (same content, seed, options and fixed step), with the
// recorded state hashes as `check hash` lines that the replay must match.
script::Script scriptOf(const std::vector<RecordedInput>& inputs, double fixedStep);

// The script as text, one line per input, after the header lines (written as comments).
std::string scriptText(const script::Script& script, const std::vector<std::string>& header);

}  // namespace engine
