#pragma once
#include <atomic>
#include <cstddef>

// Counts heap allocations made through operator new, so benchmarks can report them per frame.
namespace bench {
extern std::atomic<std::size_t> allocations;
}
