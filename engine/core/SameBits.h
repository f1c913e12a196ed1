#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// Whether two values are the same bit for bit, so that a kept result is exactly the one the
// same inputs would give again (a float NaN matches itself, 0 and -0 differ). Word by word
// instead of through memcmp, which the WebAssembly build calls out of line: the pose caches
// ask this for every collider of every query.
template <class V>
bool sameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V> && sizeof(V) % sizeof(uint32_t) == 0);
    constexpr size_t kWords = sizeof(V) / sizeof(uint32_t);
    uint32_t x[kWords], y[kWords];
    std::memcpy(x, &a, sizeof a);
    std::memcpy(y, &b, sizeof b);
    uint32_t differ = 0;
    for (size_t i = 0; i < kWords; ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}

}  // namespace engine
