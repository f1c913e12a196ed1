#pragma once
#include <cstdint>

namespace engine {

// The one generator of the engine (xoshiro128**), seeded at boot, so a run with the same
// seed and input is the same run.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    // Uniform integer from lo (included) to hi (excluded); lo when hi <= lo.
    int32_t range(int32_t lo, int32_t hi);
    // Uniform float from lo to hi, both included.
    float range(float lo, float hi);
    // Uniform float in [0, 1].
    float value();

private:
    uint32_t next();
    uint32_t s_[4];
};

}  // namespace engine
