/*
 * Produces the engine's repeatable random numbers: a 64-bit seed is spread over four state words,
 * and the integer and float draws all advance that state through next().
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    // The two draws mix different inputs through a one-to-one function, so they cannot both be 0;
    // an all-zero state would yield 0 forever.
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

// Starts from seed_ and not from the current state, so a name gives the same stream however much
// has been drawn.
Random Random::stream(std::string_view name) const {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ULL;
    uint64_t x = seed_ ^ h;
    return Random(splitmix(x));
}

uint32_t Random::next() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    // Returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 10, 2^32 % 10 is 6, so the limit is 4294967290 and the six draws from there up
    // are repeated.
    uint64_t r;
    do r = next();
    while (r >= limit);
    return int32_t(int64_t(lo) + int64_t(r % span));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
