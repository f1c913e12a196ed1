#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Store.h"

// The --prefs option of play, autoplay and prefs. An empty value names no file: the store
// is kept in memory, so nothing is read or saved. A path must be a regular file, or nothing
// yet: a FIFO would block the store for ever.
std::string readStorePath(const std::string& text, std::optional<std::string>& out);

// How a run opens the store at `path` (empty: in memory).
std::function<std::unique_ptr<engine::Store>()> storeAt(const std::string& path);
