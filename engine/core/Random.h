#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// The one generator of the engine (xoshiro128**), seeded at boot, so a run with the same
// seed and input is the same run.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    // A generator of its own for `name`, seeded from this one's seed: draws from it leave this
    // sequence alone, so effects can draw without changing what the game draws next.
    Random stream(std::string_view name) const;
    // Uniform integer from lo (included) to hi (excluded); lo when hi <= lo.
    int32_t range(int32_t lo, int32_t hi);
    // Uniform float from lo to hi, both included.
    float range(float lo, float hi);
    // Uniform float in [0, 1].
    float value();
    // Where the sequence stands, for the state hash of replays.
    std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

private:
    uint32_t next();
    uint64_t seed_ = 1;
    uint32_t s_[4];
};

}  // namespace engine
