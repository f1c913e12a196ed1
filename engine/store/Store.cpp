/*
 * Serves typed settings from an in-memory map filled once, at construction, from the backend.
 * Getters read only that map, while sets and deletes call the backend first and then change the
 * map. A held value enters the map alone, so the backend keeps what it had.
 */
#include "engine/store/Store.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Types are not converted: a key holding the int 5 but read as a float gives the fallback, as a
// missing key does, though hasKey is still true.
template <class T>
T valueOr(const std::map<std::string, StoreValue>& values, const std::string& key, const T& fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

std::unique_ptr<StoreBackend> orMemory(std::unique_ptr<StoreBackend> backend) {
    if (backend) return backend;
    log("store: no backend given; settings will not be saved");
    return makeMemoryBackend();
}

}  // namespace

// Members initialise in declaration order, so backend_ is set and non-null before loadAll runs.
Store::Store(std::unique_ptr<StoreBackend> backend)
    : backend_(orMemory(std::move(backend))), values_(backend_->loadAll()) {}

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
    // Must come first, as the next line moves the value away.
    backend_->write(key, value);
    values_[key] = std::move(value);
}

void Store::holdForRun(const std::string& key, StoreValue value) { values_[key] = std::move(value); }

// Removes a held value together with any saved one beneath it.
void Store::deleteKey(const std::string& key) {
    backend_->erase(key);
    values_.erase(key);
}

void Store::deleteAll() {
    backend_->eraseAll();
    values_.clear();
}

void logSkippedEntries(int count) {
    if (count > 0) log("store: skipped " + std::to_string(count) + " saved entries of unknown type");
}

}  // namespace engine
