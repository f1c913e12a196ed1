#pragma once
#include <memory>

#include "engine/core/Store.h"

namespace engine {

// The browser's localStorage; web builds only (elsewhere it logs and keeps values in memory).
std::unique_ptr<StoreBackend> makeLocalStorageBackend();

}  // namespace engine
