#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A stored value: one type per key.
using StoreValue = std::variant<int32_t, float, std::string>;

// Where the store keeps its values. Every write returns only after it is durable enough to
// survive the process being killed.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    virtual std::map<std::string, StoreValue> loadAll() = 0;
    virtual void write(const std::string& key, const StoreValue& value) = 0;
    virtual void erase(const std::string& key) = 0;
    virtual void eraseAll() = 0;
};

// The saved settings store: typed keys read with a default, written at once.
// Reads come from memory; every write goes straight through to the backend.
class Store {
public:
    explicit Store(std::unique_ptr<StoreBackend> backend);

    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const;
    std::optional<StoreValue> get(const std::string& key) const;

    void setInt(const std::string& key, int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    // Reads as `value` for this run only: nothing is saved until the game writes the key.
    void holdForRun(const std::string& key, StoreValue value);
    void deleteAll();

    const std::map<std::string, StoreValue>& entries() const { return values_; }

private:
    void set(const std::string& key, StoreValue value);
    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue> values_;
};

std::unique_ptr<StoreBackend> makeMemoryBackend();
// Opens (or creates) the SQLite file; an unreadable or corrupt file is moved aside with a
// timestamp and a log line, and the store starts empty. Native builds only.
std::unique_ptr<StoreBackend> makeSqliteBackend(const std::string& path);
// The browser's localStorage; web builds only.
std::unique_ptr<StoreBackend> makeLocalStorageBackend();
// The default file under the user's data directory.
std::string defaultStorePath();
// For backends: one log line for the saved entries a load could not read (none: no line).
void logSkippedEntries(int count);

}  // namespace engine
