#include "engine/store/SqliteBackend.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The table a new store gets. A file whose prefs table has these three columns is a store,
// whatever else it holds (another index or table, a table made without WITHOUT ROWID).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kColumns[] = {"key", "type", "value"};

// WAL with synchronous=NORMAL: a commit is one append to the log, with no fsync, and returns once
// the kernel holds it, so a killed process loses nothing that had returned and the next open
// replays the log up to its last commit. Only a power cut can drop the last few commits, and
// even then the file stays consistent; FULL would buy that back with an fsync per settings write.
// OFF could corrupt the file on a power cut.
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
// Opening may wait for another process; a write in play must not stall the frame, so it
// answers Busy at once and the store tries again in a later frame.
constexpr int kOpenWaitMilliseconds = 2000;
constexpr int kWriteWaitMilliseconds = 0;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// What stops a file from being used; a bad file is moved aside, anything else (a lock, a
// missing folder, no permission) leaves the file alone.
struct Problem {
    std::string text;
    bool badFile = false;
};

Problem problemOf(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    return {sqlite3_errmsg(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Text and blobs alike, byte for byte.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Floats are kept as their bit pattern so every value, NaN included, comes back exactly.
// Strings go in as blobs, the one kind no column type converts: text that looks like a
// number ("05") would otherwise come back as another number from a NUMERIC column.
void bindValue(sqlite3_stmt* statement, const StoreValue& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        bindText(statement, 2, "int");
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        bindText(statement, 2, "float");
        sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        bindText(statement, 2, "string");
        sqlite3_bind_blob64(statement, 3, text.data(), text.size(), SQLITE_TRANSIENT);
    }
}

// A whole number as a column's type may have turned it: kept as it was, made a real
// (REAL), or written out as text (TEXT).
std::optional<sqlite3_int64> wholeNumber(sqlite3_stmt* statement, int column) {
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_INTEGER) return sqlite3_column_int64(statement, column);
    if (storage == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(statement, column);
        if (real == std::trunc(real) && std::fabs(real) < 0x1p62) return sqlite3_int64(real);
    } else if (storage == SQLITE_TEXT) {
        const std::string text = columnText(statement, column);
        sqlite3_int64 number = 0;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, number);
        if (!text.empty() && error == std::errc() && at == end) return number;
    }
    return std::nullopt;
}

std::optional<StoreValue> readValue(sqlite3_stmt* statement) {
    const std::string type = columnText(statement, 1);
    if (type == "string") {
        const int storage = sqlite3_column_type(statement, 2);
        if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) return columnText(statement, 2);
        return std::nullopt;
    }
    const std::optional<sqlite3_int64> number = wholeNumber(statement, 2);
    if (!number) return std::nullopt;
    if (type == "int" && std::in_range<int32_t>(*number)) return static_cast<int32_t>(*number);
    if (type == "float" && std::in_range<uint32_t>(*number))
        return std::bit_cast<float>(static_cast<uint32_t>(*number));
    return std::nullopt;
}

// Even with the log muted, or the player would find out only when the progress is gone; and
// once per file for the whole process, as a command may open the store again (the menu
// flow's last level runs on a host of its own).
void tellUnsaved(const std::string& file, const std::string& why) {
    static std::set<std::string> told;
    if (told.insert(file).second) logAlert("store: progress will not be saved: " + why);
}

class SqliteBackend : public StoreBackend {
public:
    // An empty file (no prefs table yet) reads as an empty store.
    SqliteBackend(Db db, std::string file)
        : db_(std::move(db)),
          file_(std::move(file)),
          loadAll_(prepare(db_.get(), "SELECT key, type, value FROM prefs")) {}

    bool readable() const { return loadAll_ != nullptr; }

    // False with `why` when the file takes no writes (prefs is a view, say).
    bool prepareWrites(std::string& why) {
        write_ = prepare(db_.get(), "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        erase_ = prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
        eraseAll_ = prepare(db_.get(), "DELETE FROM prefs");
        if (write_ && erase_ && eraseAll_) return true;
        why = sqlite3_errmsg(db_.get());
        return false;
    }

    // Nothing is written from now on, and the player hears why.
    void refuseWrites(const std::string& why) {
        write_.reset();
        erase_.reset();
        eraseAll_.reset();
        tellOnce(why);
    }

    std::map<std::string, StoreValue> loadAll() override {
        std::map<std::string, StoreValue> values;
        sqlite3_stmt* statement = loadAll_.get();
        if (!statement) return values;
        int skipped = 0;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (std::optional<StoreValue> value = readValue(statement)) {
                values[columnText(statement, 0)] = std::move(*value);
            } else {
                ++skipped;
            }
        }
        logSkippedEntries(skipped);
        if (code != SQLITE_DONE) log(std::string("store: could not read every entry: ") + sqlite3_errmsg(db_.get()));
        sqlite3_reset(statement);
        return values;
    }

    WriteResult write(const std::string& key, const StoreValue& value) override {
        if (!write_) return WriteResult::Failed;
        bindText(write_.get(), 1, key);
        bindValue(write_.get(), value);
        return run(write_.get());
    }

    WriteResult erase(const std::string& key) override {
        if (!erase_) return WriteResult::Failed;
        bindText(erase_.get(), 1, key);
        return run(erase_.get());
    }

    WriteResult eraseAll() override { return eraseAll_ ? run(eraseAll_.get()) : WriteResult::Failed; }

private:
    // Outside a transaction each statement commits on its own before step returns.
    WriteResult run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        WriteResult result = WriteResult::Saved;
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            result = WriteResult::Busy;
        } else if (code != SQLITE_DONE) {
            tellOnce(sqlite3_errmsg(db_.get()));
            result = WriteResult::Failed;
        }
        sqlite3_reset(statement);
        return result;
    }

    void tellOnce(const std::string& why) { tellUnsaved(file_, file_ + " cannot be written (" + why + ")"); }

    Db db_;
    std::string file_;
    Statement loadAll_;
    Statement write_;
    Statement erase_;
    Statement eraseAll_;
};

// The first line of what quick_check says, which names the first fault.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Every prefs row reads, whatever an index says: NOT INDEXED walks the table itself.
bool rowsRead(sqlite3* db) {
    Statement rows = prepare(db, "SELECT key, type, value FROM prefs NOT INDEXED");
    if (!rows) return false;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {}
    return code == SQLITE_DONE;
}

// Takes a broken index out of the schema when even dropping it fails (its pages are what is
// broken); the vacuum that follows frees them.
bool strikeIndex(sqlite3* db, const std::string& name) {
    if (!exec(db, "PRAGMA writable_schema = ON")) return false;
    Statement strike = prepare(db, "DELETE FROM sqlite_master WHERE type = 'index' AND name = ?1");
    if (strike) bindText(strike.get(), 1, name);
    const bool struck = strike && sqlite3_step(strike.get()) == SQLITE_DONE;
    strike.reset();
    exec(db, "PRAGMA writable_schema = OFF");
    return struck;
}

// An index only copies its table, so a broken one costs nothing: it is rebuilt, or dropped
// when it cannot be, or struck out when even that fails.
void repairIndexes(sqlite3* db) {
    std::vector<std::string> names;
    Statement list = prepare(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    while (list && sqlite3_step(list.get()) == SQLITE_ROW) names.push_back(columnText(list.get(), 0));
    bool struck = false;
    for (const std::string& name : names) {
        if (exec(db, "REINDEX " + quoted(name)) || exec(db, "DROP INDEX " + quoted(name))) continue;
        struck = strikeIndex(db, name) || struck;
    }
    if (struck) exec(db, "VACUUM");
}

bool quickCheck(sqlite3* db, std::string& verdict) {
    Statement check = prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    verdict = columnText(check.get(), 0);
    return true;
}

// A file whose prefs rows read is the player's progress even when quick_check finds fault
// elsewhere (a broken index, a stray page); one whose rows do not read is a bad file.
Problem integrityProblem(sqlite3* db, const std::string& file, bool hasTable, bool mayRepair) {
    std::string verdict;
    if (!quickCheck(db, verdict)) return problemOf(db);
    if (verdict == "ok") return {};
    if (!hasTable || !rowsRead(db)) return {"failed quick check: " + verdict, true};
    const std::string fault = firstLine(verdict);
    if (mayRepair) repairIndexes(db);
    if (mayRepair && quickCheck(db, verdict) && verdict == "ok") {
        log("store: repaired " + file + ": its indexes were broken (" + fault + ")");
    } else {
        log("store: " + file + " fails its quick check (" + fault + "), but its settings read, so it is kept");
    }
    return {};
}

// An empty file is a new store; a file without a prefs table of our columns belongs to
// someone else. Column names compare as SQLite compares them, ASCII case ignored.
Problem schemaProblem(sqlite3* db, bool& hasTable) {
    hasTable = false;
    Statement objects = prepare(db, "SELECT count(*) FROM sqlite_master");
    if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) return problemOf(db);
    if (sqlite3_column_int64(objects.get(), 0) == 0) return {};
    Statement columns = prepare(db, "SELECT name FROM pragma_table_info('prefs')");
    if (!columns) return problemOf(db);
    int found = 0;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW)
        for (const char* wanted : kColumns) found += sqlite3_stricmp(columnText(columns.get(), 0).c_str(), wanted) == 0;
    if (code != SQLITE_DONE) return problemOf(db);
    hasTable = found == int(std::size(kColumns));
    if (hasTable) return {};
    return {"not a settings store: no prefs table with key, type and value", true};
}

// A file that opened: it is a store, and its rows read.
Problem contentProblem(sqlite3* db, const std::string& file, bool mayRepair, bool& hasTable) {
    Problem problem = schemaProblem(db, hasTable);
    if (problem.text.empty()) problem = integrityProblem(db, file, hasTable, mayRepair);
    return problem;
}

// The store ready for reading and writing, or null with `problem`.
std::unique_ptr<SqliteBackend> openStore(const std::string& file, Problem& problem) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (code != SQLITE_OK) {
        problem = db ? problemOf(db.get()) : Problem{"out of memory"};
        return nullptr;
    }
    // SQLite opens a file it may not write for reading only, and says so only here.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        problem = {"the file is read-only"};
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kOpenWaitMilliseconds);
    bool hasTable = false;
    problem = contentProblem(db.get(), file, true, hasTable);
    if (!problem.text.empty()) return nullptr;
    if (!exec(db.get(), kJournal) || (!hasTable && !exec(db.get(), kCreateTable))) {
        problem = problemOf(db.get());
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kWriteWaitMilliseconds);
    auto backend = std::make_unique<SqliteBackend>(std::move(db), file);
    if (!backend->readable() || !backend->prepareWrites(problem.text)) {
        if (problem.text.empty()) problem = {"could not prepare statements"};
        return nullptr;
    }
    return backend;
}

// "file:" names with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri;
}

// The store for reading only; it never moves, changes or creates a file.
std::unique_ptr<SqliteBackend> openToRead(const std::string& file, std::string& problem) {
    std::error_code error;
    // A WAL file left beside it holds saved changes, read through the shared-memory index;
    // without one the file alone is the whole store, and "immutable" reads it without making
    // that index.
    const bool wal = fs::exists(file + "-wal", error);
    const std::string uri = fileUri(file) + (wal ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    bool hasTable = false;
    Problem found = code == SQLITE_OK ? contentProblem(db.get(), file, false, hasTable)
                                      : Problem{db ? sqlite3_errmsg(db.get()) : "out of memory"};
    if (!found.text.empty()) {
        problem = found.text;
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kOpenWaitMilliseconds);
    auto backend = std::make_unique<SqliteBackend>(std::move(db), file);
    if (hasTable && !backend->readable()) {
        problem = "cannot read its prefs table";
        return nullptr;
    }
    return backend;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A second bad file within the same second must not replace the first one moved aside.
std::string freeAsidePath(const std::string& path) {
    std::string base = path + ".corrupt-" + utcStamp();
    std::string aside = base;
    std::error_code error;
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves the file and its log aside: a stale log left next to a new file would be replayed into it.
bool moveAside(const std::string& path, Problem& problem) {
    std::string aside = freeAsidePath(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        problem.text += "; could not move it aside: " + error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(path + suffix, aside + suffix, error);
    logAlert("store: " + path + " is unreadable (" + problem.text + "); moved to " + aside +
             ", starting from defaults");
    return true;
}

// Absolute, so a path from the command line can never be read as an SQLite URI.
std::string absoluteFile(const std::string& path) {
    std::error_code error;
    return fs::absolute(path, error).string();
}

// Anything but a regular file could block SQLite for ever (a FIFO) or is no place for a store.
std::string notAStoreFile(const std::string& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return {};
    return notARegularFile(file);
}

}  // namespace

std::unique_ptr<StoreBackend> makeSqliteBackend(const std::string& path) {
    const std::string file = absoluteFile(path);
    std::error_code error;
    fs::create_directories(fs::path(file).parent_path(), error);
    Problem problem{notAStoreFile(file)};
    if (problem.text.empty()) {
        if (auto backend = openStore(file, problem)) return backend;
        if (problem.badFile && moveAside(file, problem)) {
            if (auto backend = openStore(file, problem)) return backend;
        }
        // What cannot be written may still be read: the player keeps their progress for this run.
        std::string unread;
        if (!problem.badFile)
            if (auto reader = openToRead(file, unread)) {
                reader->refuseWrites(problem.text);
                return reader;
            }
    }
    tellUnsaved(file, "cannot open " + file + " (" + problem.text + ")");
    return makeUnsavedBackend();
}

std::unique_ptr<StoreBackend> readSqliteBackend(const std::string& path, std::string& problem) {
    const std::string file = absoluteFile(path);
    problem = notAStoreFile(file);
    if (!problem.empty()) return nullptr;
    return openToRead(file, problem);
}

std::string defaultStorePath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is to be ignored.
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else if (home && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        log("store: neither XDG_DATA_HOME nor HOME is set; keeping settings in the current folder");
        base = ".";
    }
    return (base / "precinct" / "prefs.db").string();
}

}  // namespace engine
