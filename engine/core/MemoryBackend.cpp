#include "engine/core/Store.h"

namespace engine {
namespace {

// Keeps values for the life of the process only: tests and builds without a place to save,
// and (refusing every write) a store that could not be opened.
class MemoryBackend : public StoreBackend {
public:
    explicit MemoryBackend(WriteResult answer) : answer_(answer) {}
    std::map<std::string, StoreValue> loadAll() override { return values_; }
    WriteResult write(const std::string& key, const StoreValue& value) override {
        values_[key] = value;
        return answer_;
    }
    WriteResult erase(const std::string& key) override {
        values_.erase(key);
        return answer_;
    }
    WriteResult eraseAll() override {
        values_.clear();
        return answer_;
    }

private:
    WriteResult answer_;
    std::map<std::string, StoreValue> values_;
};

}  // namespace

std::unique_ptr<StoreBackend> makeMemoryBackend() { return std::make_unique<MemoryBackend>(WriteResult::Saved); }
std::unique_ptr<StoreBackend> makeUnsavedBackend() { return std::make_unique<MemoryBackend>(WriteResult::Failed); }

}  // namespace engine
