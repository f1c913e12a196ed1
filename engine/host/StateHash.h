#pragma once
#include <cstdint>

namespace engine {

class World;

// A 64-bit digest of what decides how a run goes on: the clock (frame, game time, time
// scale), the scene, the random generator, and every active object's name, flags and local
// transform with the registered fields of its components, walked in child order. Numbers go
// in by bit pattern (NaN as one value, since platforms differ in its bits), so the native and
// the WebAssembly builds agree exactly while their arithmetic does. Inactive objects count by
// name and flag only: what lies below them does not move.
uint64_t stateHash(World& world);

}  // namespace engine
