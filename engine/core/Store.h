#pragma once
#include <chrono>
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

// What became of one write: kept (durable enough to survive the process being killed),
// held back by another user of the store (worth trying again soon), or refused for good
// (read-only, full, not saved anywhere).
enum class WriteResult { Saved, Busy, Failed };

// Where the store keeps its values. A busy backend answers Busy without waiting, so a frame
// never stalls on it.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    virtual std::map<std::string, StoreValue> loadAll() = 0;
    virtual WriteResult write(const std::string& key, const StoreValue& value) = 0;
    virtual WriteResult erase(const std::string& key) = 0;
    virtual WriteResult eraseAll() = 0;
};

// How long a store busy in another process gets to take the last changes when the game or a
// command is done with it.
inline constexpr auto kStoreCloseWait = std::chrono::milliseconds(2000);

// The saved settings store: typed keys read with a default, written at once.
// Reads come from memory; every write goes straight through to the backend. A write the
// backend holds back as busy is kept (the newest value of each key) and tried again on the
// next change and once per frame, so play never waits on another process; whatever is still
// held back when the store closes gets a last, longer try.
class Store {
public:
    explicit Store(std::unique_ptr<StoreBackend> backend);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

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

    // Tries once more the writes a busy backend held back; the world calls it every frame.
    void retryHeldBack();
    // The last try for them, for up to `wait`; what is still held back then is given up, and
    // the player told so. True when every write so far has been saved.
    bool finish(std::chrono::milliseconds wait = kStoreCloseWait);
    // Every write so far has been saved: none held back, none refused.
    bool saved() const { return held_.empty() && !eraseAllHeld_ && refused_ == 0; }

private:
    // Keeps trying the held-back writes for up to `wait`; true when none is left.
    bool flush(std::chrono::milliseconds wait);
    void set(const std::string& key, StoreValue value);
    // A change to save; an empty value deletes the key.
    void change(const std::string& key, std::optional<StoreValue> value);
    // False when the backend answered Busy: the rest stays held back.
    bool settle(WriteResult result);

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue> values_;
    std::map<std::string, std::optional<StoreValue>> held_;
    bool eraseAllHeld_ = false;  // goes before the held writes
    int refused_ = 0;
};

std::unique_ptr<StoreBackend> makeMemoryBackend();
// Keeps values in memory and refuses every write: for a store that could not be opened, so
// its users learn that nothing is being saved.
std::unique_ptr<StoreBackend> makeUnsavedBackend();
// The backends that save (SQLite, the browser's localStorage) are the platform's, in
// engine/store.
// For backends: one log line for the saved entries a load could not read (none: no line).
void logSkippedEntries(int count);

}  // namespace engine
