#pragma once
#include <memory>
#include <string>

#include "engine/core/Store.h"

namespace engine {

// Opens (or creates) the SQLite file. A file whose prefs rows do not read, or that has no
// prefs table, is moved aside with a timestamp and a line on the log and on standard error,
// and the store starts empty. A store that cannot be written (read-only, locked, a view or a
// trigger that refuses) is still read; that progress will not be saved is said once on
// standard error. Native builds only.
std::unique_ptr<StoreBackend> makeSqliteBackend(const std::string& path);
// Opens an existing SQLite file for reading only: it never moves, changes or creates a file.
// Null with `problem` set when the file is not a readable settings store.
std::unique_ptr<StoreBackend> readSqliteBackend(const std::string& path, std::string& problem);
// The default file under the user's data directory.
std::string defaultStorePath();

}  // namespace engine
