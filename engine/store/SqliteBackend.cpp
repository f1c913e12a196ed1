#include "engine/store/SqliteBackend.h"

#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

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

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Floats are kept as their bit pattern so every value, NaN included, comes back exactly.
void bindValue(sqlite3_stmt* statement, const StoreValue& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        bindText(statement, 2, "int");
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        bindText(statement, 2, "float");
        sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*real));
    } else {
        bindText(statement, 2, "string");
        bindText(statement, 3, std::get<std::string>(value));
    }
}

std::optional<StoreValue> readValue(sqlite3_stmt* statement) {
    std::string type = columnText(statement, 1);
    int storage = sqlite3_column_type(statement, 2);
    if (type == "string" && storage == SQLITE_TEXT) return columnText(statement, 2);
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 number = sqlite3_column_int64(statement, 2);
    if (type == "int" && std::in_range<int32_t>(number)) return static_cast<int32_t>(number);
    if (type == "float" && std::in_range<uint32_t>(number)) {
        return std::bit_cast<float>(static_cast<uint32_t>(number));
    }
    return std::nullopt;
}

class SqliteBackend : public StoreBackend {
public:
    explicit SqliteBackend(Db db)
        : db_(std::move(db)),
          write_(prepare(db_.get(), "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)")),
          erase_(prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1")),
          eraseAll_(prepare(db_.get(), "DELETE FROM prefs")),
          loadAll_(prepare(db_.get(), "SELECT key, type, value FROM prefs")) {}

    bool ready() const { return write_ && erase_ && eraseAll_ && loadAll_; }
    bool readable() const { return loadAll_ != nullptr; }

    std::map<std::string, StoreValue> loadAll() override {
        std::map<std::string, StoreValue> values;
        sqlite3_stmt* statement = loadAll_.get();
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
        bindText(write_.get(), 1, key);
        bindValue(write_.get(), value);
        return run(write_.get());
    }

    WriteResult erase(const std::string& key) override {
        bindText(erase_.get(), 1, key);
        return run(erase_.get());
    }

    WriteResult eraseAll() override { return run(eraseAll_.get()); }

private:
    // Outside a transaction each statement commits on its own before step returns.
    WriteResult run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        WriteResult result = WriteResult::Saved;
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            result = WriteResult::Busy;
        } else if (code != SQLITE_DONE) {
            logOnce(std::string("store: could not save: ") + sqlite3_errmsg(db_.get()));
            result = WriteResult::Failed;
        }
        sqlite3_reset(statement);
        return result;
    }

    Db db_;
    Statement write_;
    Statement erase_;
    Statement eraseAll_;
    Statement loadAll_;
};

Problem integrityProblem(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return problemOf(db);
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return {};
    return {"failed quick check: " + verdict, true};
}

// An empty file is a new store; a file without a prefs table of our columns belongs to
// someone else.
Problem schemaProblem(sqlite3* db) {
    Statement objects = prepare(db, "SELECT count(*) FROM sqlite_master");
    if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) return problemOf(db);
    if (sqlite3_column_int64(objects.get(), 0) == 0) return {};
    Statement columns = prepare(db, "SELECT name FROM pragma_table_info('prefs')");
    if (!columns) return problemOf(db);
    int found = 0;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW)
        for (const char* wanted : kColumns) found += columnText(columns.get(), 0) == wanted;
    if (code != SQLITE_DONE) return problemOf(db);
    if (found == int(std::size(kColumns))) return {};
    return {"not a settings store: no prefs table with key, type and value", true};
}

// A file that opened: its pages are sound and it is a store.
Problem contentProblem(sqlite3* db) {
    Problem problem = integrityProblem(db);
    if (problem.text.empty()) problem = schemaProblem(db);
    return problem;
}

std::unique_ptr<SqliteBackend> openStore(const std::string& path, Problem& problem) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (code != SQLITE_OK) {
        problem = db ? problemOf(db.get()) : Problem{"out of memory"};
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kOpenWaitMilliseconds);
    problem = contentProblem(db.get());
    if (!problem.text.empty()) return nullptr;
    if (sqlite3_exec(db.get(), kJournal, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = problemOf(db.get());
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kWriteWaitMilliseconds);
    auto backend = std::make_unique<SqliteBackend>(std::move(db));
    if (backend->ready()) return backend;
    problem = {"could not prepare statements"};
    return nullptr;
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

}  // namespace

std::unique_ptr<StoreBackend> makeSqliteBackend(const std::string& path) {
    // Absolute, so a path from the command line can never be read as an SQLite URI.
    std::error_code error;
    std::string file = fs::absolute(path, error).string();
    fs::create_directories(fs::path(file).parent_path(), error);
    Problem problem;
    if (auto backend = openStore(file, problem)) return backend;
    if (problem.badFile && moveAside(file, problem)) {
        if (auto backend = openStore(file, problem)) return backend;
    }
    log("store: cannot open " + file + " (" + problem.text + "); settings will not be saved");
    return makeUnsavedBackend();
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

std::unique_ptr<StoreBackend> readSqliteBackend(const std::string& path, std::string& problem) {
    std::error_code error;
    const std::string file = fs::absolute(path, error).string();
    // A WAL file left beside it holds saved changes, read through the shared-memory index;
    // without one the file alone is the whole store, and "immutable" reads it without making
    // that index.
    const bool wal = fs::exists(file + "-wal", error);
    const std::string uri = fileUri(file) + (wal ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    Problem found =
        code == SQLITE_OK ? contentProblem(db.get()) : Problem{db ? sqlite3_errmsg(db.get()) : "out of memory"};
    if (found.text.empty()) {
        sqlite3_busy_timeout(db.get(), kOpenWaitMilliseconds);
        auto backend = std::make_unique<SqliteBackend>(std::move(db));
        // Only an empty file has no prefs table and passed the checks: a store with nothing yet.
        if (backend->readable()) return backend;
        return makeMemoryBackend();
    }
    problem = found.text;
    return nullptr;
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
