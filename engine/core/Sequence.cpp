/*
 * Recycles coroutine frames and connects the awaitables to the scheduler. A co_await reaches
 * await_suspend, which queues the sequence's record, and control then returns to
 * Scheduler::resume.
 */
#include "engine/core/Sequence.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Scheduler.h"

namespace engine {
namespace {
// Coroutine frames are recycled by size class (64-byte steps), so a sequence that starts a
// fresh copy of itself reuses the frame the last copy gave back.
struct FramePool {
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;
    std::vector<void*> free[kClasses];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) std::free(p);
    }
};
FramePool& pool() {
    static FramePool p;
    return p;
}
// Rounds up: 200 bytes gives (200 + 63) / 64 = 4, a 256-byte block. Blocks have the full class
// size, so a recycled one fits any frame of its class.
std::size_t sizeClass(std::size_t size) { return (size + FramePool::kStep - 1) / FramePool::kStep; }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c < FramePool::kClasses && !pool().free[c].empty()) {
        void* p = pool().free[c].back();
        pool().free[c].pop_back();
        return p;
    }
    void* p = std::malloc(c * FramePool::kStep);
    if (!p) throw std::bad_alloc();
    return p;
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t c = sizeClass(size);
    // Frames of up to 31 * 64 = 1984 bytes are kept. operator new applies the same limit, and the
    // two must agree.
    if (c < FramePool::kClasses) {
        pool().free[c].push_back(p);
    } else {
        std::free(p);
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // Scheduler::start sets the record before the first resume.
    auto& r = *h.promise().record;
    r.scheduler->waitSeconds(r, seconds);
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    auto& r = *h.promise().record;
    r.scheduler->waitNextFrame(r);
}

void WaitEndOfFrame::await_suspend(Sequence::Handle h) const {
    auto& r = *h.promise().record;
    r.scheduler->waitEndOfFrame(r);
}

}  // namespace engine
