/*
 * Runs the coroutines of behaviours, called sequences, and their delayed calls by name, both on
 * game time. start() links a pooled record to its owner and runs the sequence to its first wait; a
 * wait queues an entry that resumeTimed() or resumeEndOfFrame() later picks up. Records are
 * reused, so an entry carries the record's generation and is dropped when that has moved on.
 * Delayed calls sit in one list sorted by due time.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Waits are given in float seconds while game time sums double steps; without a little
// slack, a wait of 0.1f at 1/60 s would end one step late. One microsecond of game time is
// far below a step and still holds every wait at the frozen time scale of 1e-7.
constexpr double kTolerance = 1e-6;
}  // namespace

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() {
    for (auto& r : pool_)
        if (r->handle) r->handle.destroy();
}

// The pool holds records by pointer and keeps them until the scheduler goes, so a stale wait can
// still read its record's generation.
SequenceRecord& Scheduler::acquire() {
    if (free_.empty()) {
        pool_.push_back(std::make_unique<SequenceRecord>());
        return *pool_.back();
    }
    SequenceRecord* r = free_.back();
    free_.pop_back();
    return *r;
}

void Scheduler::start(Behaviour& owner, std::string_view name, Sequence sequence) {
    // The coroutine now belongs to the scheduler, so the paths below must either store the handle
    // or destroy it.
    auto handle = sequence.release();
    if (!handle) return;
    if (!owner.gameObject().activeInHierarchy()) {
        // Like every engine of this kind: an inactive object cannot run sequences.
        log("sequence '" + std::string(name) + "' not started: '" + owner.gameObject().name + "' is inactive");
        handle.destroy();
        return;
    }
    SequenceRecord& r = acquire();
    r.handle = handle;
    r.scheduler = this;
    r.owner = &owner;
    r.name.assign(name);
    r.cancelled = false;
    r.prevOwned = nullptr;
    r.nextOwned = owner.sequences_;
    if (owner.sequences_) owner.sequences_->prevOwned = &r;
    owner.sequences_ = &r;
    ++owner.sequenceCount_;
    ++live_;
    // Set before the first resume, so the body finds its record from its first step on.
    handle.promise().record = &r;
    // Runs at once up to the first wait. A sequence that finishes without waiting is already
    // released when this returns.
    resume(r);
}

void Scheduler::resume(SequenceRecord& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.cancelled || r.handle.done()) release(r);
}

void Scheduler::cancel(SequenceRecord& r) {
    if (r.cancelled) return;
    // Destroying a coroutine while it runs is undefined, so a running one is only marked here and
    // resume() releases it once the step returns.
    r.cancelled = true;
    // A running step finishes first; unlink now, the owner may be gone when it returns.
    if (r.running) unlink(r);
    else release(r);
}

void Scheduler::unlink(SequenceRecord& r) {
    Behaviour* owner = r.owner;
    // A null owner means already unlinked: release() comes here again after a cancel during a
    // step, and the count must not drop twice.
    if (!owner) return;
    if (r.prevOwned) r.prevOwned->nextOwned = r.nextOwned;
    else owner->sequences_ = r.nextOwned;
    if (r.nextOwned) r.nextOwned->prevOwned = r.prevOwned;
    --owner->sequenceCount_;
    r.owner = nullptr;
    r.prevOwned = r.nextOwned = nullptr;
}

void Scheduler::release(SequenceRecord& r) {
    unlink(r);
    auto handle = r.handle;
    r.handle = {};
    // Makes the waits still queued for this record stale.
    ++r.generation;
    --live_;
    free_.push_back(&r);
    // Destroyed last, from a copy of the handle: destructors of the coroutine's locals may call
    // back into the scheduler, and the record is free for reuse by then.
    if (handle) handle.destroy();
}

void Scheduler::stop(Behaviour& owner, std::string_view name) {
    for (SequenceRecord* r = owner.sequences_; r;) {
        // Read first, because cancel() clears the links of the record.
        SequenceRecord* next = r->nextOwned;
        if (r->name == name) cancel(*r);
        r = next;
    }
}

// cancel() unlinks the head whether it is running or not, so the loop moves on each time.
void Scheduler::stopAll(Behaviour& owner) {
    while (owner.sequences_) cancel(*owner.sequences_);
}

void Scheduler::waitSeconds(SequenceRecord& r, float seconds) {
    if (r.cancelled) return;
    timed_.push_back(Wait{&r, r.generation, world_.time(), seconds, world_.frameCount()});
}

void Scheduler::waitNextFrame(SequenceRecord& r) {
    if (r.cancelled) return;
    // The negative seconds mark a wait by frame number instead of by time.
    timed_.push_back(Wait{&r, r.generation, world_.time(), -1.0f, world_.frameCount()});
}

void Scheduler::waitEndOfFrame(SequenceRecord& r) {
    if (r.cancelled) return;
    endOfFrame_.push_back(Wait{&r, r.generation, world_.time(), 0.0f, world_.frameCount()});
}

void Scheduler::resumeTimed() {
    const size_t count = timed_.size();
    const double now = world_.time();
    const uint64_t frame = world_.frameCount();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a resumed sequence may add waits and make the vector reallocate.
        const Wait w = timed_[i];
        if (w.record->generation != w.generation) continue;
        // As a double 0.1f is about 0.1000000015, so six steps of 1/60 s fall just short and the
        // tolerance makes the wait due.
        const bool due = w.seconds < 0.0f ? w.frame < frame : (now - w.since) + kTolerance >= double(w.seconds);
        if (!due) {
            // `kept` does not pass `i`, so no unread entry is overwritten and the remaining waits
            // keep their order.
            timed_[kept++] = w;
            continue;
        }
        resume(*w.record);
    }
    // Waits that began during this pass wait for the next frame's pass.
    std::move(timed_.begin() + long(count), timed_.end(), timed_.begin() + long(kept));
    // With 5 waits at the start, 2 kept and 3 new, the size goes from 8 to 5.
    timed_.resize(kept + (timed_.size() - count));
}

void Scheduler::resumeEndOfFrame() {
    const size_t count = endOfFrame_.size();
    for (size_t i = 0; i < count; ++i) {
        const Wait w = endOfFrame_[i];
        if (w.record->generation == w.generation) resume(*w.record);
    }
    // Waits added during the loop lie beyond `count`, so they stay for the next pass.
    endOfFrame_.erase(endOfFrame_.begin(), endOfFrame_.begin() + long(count));
}

void Scheduler::invoke(Behaviour& owner, std::string_view method, float delay) {
    Delayed d{&owner, owner.instanceId(), std::string(method), world_.time() + double(std::max(delay, 0.0f)),
              delayedOrder_++};
    // Sorted by due time, then by order of request, so the front is the next to run and equal
    // times run in the order they were asked for.
    auto at = std::upper_bound(delayed_.begin(), delayed_.end(), d, [](const Delayed& a, const Delayed& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    delayed_.insert(at, std::move(d));
}

void Scheduler::cancelInvoke(Behaviour& owner, std::string_view method) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == &owner && d.method == method; });
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return d.owner == &owner && d.method == method; });
}

// The list holds plain owner pointers that runDelayedCalls() follows, so an owner's entries must
// be dropped before it is destroyed.
void Scheduler::dropInvokes(Behaviour& owner) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == &owner; });
}

void Scheduler::runDelayedCalls() {
    // Calls requested during this pass have a higher order and wait for the next one; otherwise a
    // method that invokes itself with no delay would loop for ever.
    const uint64_t before = delayedOrder_;
    while (!delayed_.empty() && delayed_.front().due <= world_.time() + kTolerance && delayed_.front().order < before) {
        Delayed d = std::move(delayed_.front());
        // Taken out before the call, since the method may add or cancel entries in this list.
        delayed_.erase(delayed_.begin());
        callMethod(*d.owner, d.method);
    }
}

}  // namespace engine
