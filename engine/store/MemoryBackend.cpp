#include "engine/store/Store.h"

namespace engine {
namespace {

// Keeps values for the life of the process only: tests and builds without a place to save.
class MemoryBackend : public StoreBackend {
public:
    std::map<std::string, StoreValue> loadAll() override { return values_; }
    void write(const std::string& key, const StoreValue& value) override { values_[key] = value; }
    void erase(const std::string& key) override { values_.erase(key); }
    void eraseAll() override { values_.clear(); }

private:
    std::map<std::string, StoreValue> values_;
};

}  // namespace

std::unique_ptr<StoreBackend> makeMemoryBackend() { return std::make_unique<MemoryBackend>(); }

}  // namespace engine
