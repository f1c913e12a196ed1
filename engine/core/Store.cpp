/*
 * Serves typed settings from a map in memory and feeds each saved change to a backend through a
 * queue. Getters read only values_. Setters update values_ first, then put the change in held_,
 * keyed so that a newer value replaces a waiting one. retryHeldBack drains that queue, a pending
 * erase-all before the single keys, and finish repeats the drain against a deadline.
 */
#include "engine/core/Store.h"

#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
T valueOr(const std::map<std::string, StoreValue>& values, const std::string& key, const T& fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A value of another type reads as missing: a key holding the int 3 gives getFloat its
    // fallback, not 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

std::unique_ptr<StoreBackend> orMemory(std::unique_ptr<StoreBackend> backend) {
    if (backend) return backend;
    log("store: no backend given; settings will not be saved");
    return makeMemoryBackend();
}

}  // namespace

Store::Store(std::unique_ptr<StoreBackend> backend)
    : backend_(orMemory(std::move(backend))), values_(backend_->loadAll()) {}

Store::~Store() { finish(); }

int32_t Store::getInt(const std::string& key, int32_t fallback) const { return valueOr(values_, key, fallback); }

float Store::getFloat(const std::string& key, float fallback) const { return valueOr(values_, key, fallback); }

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    return valueOr(values_, key, fallback);
}

bool Store::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::optional<StoreValue> Store::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Store::setInt(const std::string& key, int32_t value) { set(key, value); }
void Store::setFloat(const std::string& key, float value) { set(key, value); }
void Store::setString(const std::string& key, const std::string& value) { set(key, value); }

void Store::set(const std::string& key, StoreValue value) {
    values_[key] = value;
    change(key, std::move(value));
}

// Leaves held_ alone, so an earlier change of this key that still waits goes out with its own
// value.
void Store::holdForRun(const std::string& key, StoreValue value) { values_[key] = std::move(value); }

void Store::deleteKey(const std::string& key) {
    values_.erase(key);
    change(key, std::nullopt);
}

void Store::deleteAll() {
    // Waiting writes are dropped because the erase would wipe them anyway; those made later wait
    // behind the flag.
    values_.clear();
    held_.clear();
    eraseAllHeld_ = true;
    retryHeldBack();
}

// While the backend is busy a change only joins the held ones, which the next frame's retry
// tries again: a busy store is asked once per frame, not once per change.
void Store::change(const std::string& key, std::optional<StoreValue> value) {
    // Taken before the insert below, which would make held_ non-empty and put off every change.
    const bool waiting = !held_.empty() || eraseAllHeld_;
    held_[key] = std::move(value);
    if (!waiting) retryHeldBack();
}

bool Store::settle(WriteResult result) {
    if (result == WriteResult::Busy) return false;
    // A refusal counts as settled, so the entry leaves the queue, but refused_ keeps saved() false
    // from then on.
    if (result == WriteResult::Failed) ++refused_;
    return true;
}

void Store::retryHeldBack() {
    if (eraseAllHeld_) {
        if (!settle(backend_->eraseAll())) return;
        eraseAllHeld_ = false;
    }
    while (!held_.empty()) {
        auto it = held_.begin();
        const WriteResult result = it->second ? backend_->write(it->first, *it->second) : backend_->erase(it->first);
        // The first Busy ends the pass with its entry still in held_.
        if (!settle(result)) return;
        held_.erase(it);
    }
}

bool Store::finish(std::chrono::milliseconds wait) {
    if (!flush(wait)) {
        // The pending erase-all counts as one change: three held keys and the erase make 4.
        const int lost = int(held_.size()) + (eraseAllHeld_ ? 1 : 0);
        logAlert("store: progress was not saved: " + std::to_string(lost) +
                 " changes were given up, the store stayed busy in another process");
        refused_ += lost;
        held_.clear();
        eraseAllHeld_ = false;
    }
    return saved();
}

bool Store::flush(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
        retryHeldBack();
        // Checked after a try, so even a wait of zero gets one attempt.
        if ((held_.empty() && !eraseAllHeld_) || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return held_.empty() && !eraseAllHeld_;
}

void logSkippedEntries(int count) {
    if (count > 0) log("store: skipped " + std::to_string(count) + " saved entries of unknown type");
}

}  // namespace engine
