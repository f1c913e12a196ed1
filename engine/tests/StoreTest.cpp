/*
 * Tests the key-value Store on its memory and SQLite backends, then the SQLite file under trouble:
 * damaged, foreign, locked, read-only, or left by a writer that was killed. Each StoreFiles test
 * works in its own temporary folder. Most write through one Store and read back through a second
 * one on the same path, so the check sees the file and not what the first store holds in memory.
 * Helpers change files behind the store's back with raw SQL or bytes. Captured log lines count as
 * results too: a run without trouble must leave none, and a problem is usually expected to be
 * reported exactly once.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <regex>

#include "engine/core/Store.h"
#include "engine/store/SqliteBackend.h"
#include "engine/tests/LogCapture.h"
#include "engine/tests/WithoutWriteRights.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, and the log lines written meanwhile.
class StoreFiles : public testing::Test, public test::LogCapture {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "precinct-store-XXXXXX").string();
        // mkdtemp() writes the final name over the X's in place, so it needs a writable string,
        // and dir is taken from that string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Stores are locals of the test body, so they have closed their files by the time the folder
    // is removed.
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name = "prefs.db") const { return (dir / name).string(); }

    fs::path dir;
};

void setValue(Store& store, const std::string& key, const StoreValue& value) {
    // Picks the setter by the type the variant holds. The branches must be if constexpr: the
    // lambda is compiled for each type, and passing a string to setInt() would not compile even in
    // a branch that never runs.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) store.setInt(key, v);
            if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.setString(key, v);
        },
        value);
}

// Floats compare by bit pattern, so NaN and -0 must come back exactly.
std::string describe(const StoreValue& value) {
    // The type is part of the text, so int 1 and float 1 differ. 0.5f becomes "float bits
    // 1056964608".
    if (const float* real = std::get_if<float>(&value))
        return "float bits " + std::to_string(std::bit_cast<uint32_t>(*real));
    if (const int32_t* number = std::get_if<int32_t>(&value)) return "int " + std::to_string(*number);
    const std::string& text = std::get<std::string>(value);
    // Size and hash stand in for the text, which keeps a failure message short even for the value
    // of over a million bytes below.
    return "string of " + std::to_string(text.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>{}(text));
}

using Entries = std::map<std::string, StoreValue>;

void expectEntries(const Entries& actual, const Entries& expected) {
    // Equal sizes plus every expected key found means there are no extra keys either. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << "missing key '" << key << "'";
        EXPECT_EQ(describe(it->second), describe(value)) << "key '" << key << "'";
    }
}

// One row of the parameterised suite. persists tells whether a second backend made for the same
// path sees what the first one wrote; the memory backend ignores the path.
struct BackendKind {
    const char* name;
    std::function<std::unique_ptr<StoreBackend>(const std::string& path)> make;
    bool persists;
};

// Every behaviour of the store holds for each backend; a file must also read back the same.
class StoreBackends : public StoreFiles, public testing::WithParamInterface<BackendKind> {
protected:
    // Each call makes a new backend on the same path, so two stores in one test share a file but
    // not their memory.
    std::unique_ptr<StoreBackend> backend() const { return GetParam().make(file()); }

    void expectStored(const Store& store, const Entries& expected) {
        expectEntries(store.entries(), expected);
        // The store under test is still open here, so its writes must already be visible to a
        // second store without waiting for a close.
        if (GetParam().persists) expectEntries(Store(backend()).entries(), expected);
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
};

TEST_P(StoreBackends, ReadsTheWrittenTypeAndTheDefaultOtherwise) {
    // The getters below are asked with the defaults 7, 2.5f and "none". With 0.25f written,
    // getInt() gives 7: a value of another type counts as missing and is not converted.
    struct Case {
        std::optional<StoreValue> written;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {std::nullopt, 7, 2.5f, "none"},
        {StoreValue(int32_t{42}), 42, 2.5f, "none"},
        {StoreValue(0.25f), 7, 0.25f, "none"},
        {StoreValue(std::string("Yes")), 7, 2.5f, "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? describe(*c.written) : "missing");
        Store store(backend());
        if (c.written) setValue(store, "key", *c.written);
        EXPECT_EQ(store.hasKey("key"), c.written.has_value());
        EXPECT_EQ(store.getInt("key", 7), c.asInt);
        EXPECT_EQ(store.getFloat("key", 2.5f), c.asFloat);
        EXPECT_EQ(store.getString("key", "none"), c.asString);
        // All cases use the same file, so the key must go before the next case and before the
        // empty store below, which expects nothing at all.
        store.deleteAll();
    }
    Store empty(backend());
    EXPECT_EQ(empty.getInt("key"), 0);
    EXPECT_EQ(empty.getFloat("key"), 0.0f);
    EXPECT_EQ(empty.getString("key"), "");
    EXPECT_FALSE(empty.get("key").has_value());
}

TEST_P(StoreBackends, WritingAnotherTypeReplacesTheKey) {
    Store store(backend());
    store.setInt("volume", 1);
    store.setFloat("volume", 0.5f);
    store.setString("volume", "loud");
    // A key holds one value of one type. Had the int or the float survived beside the string,
    // these would return 1 and 0.5 instead of the defaults.
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getFloat("volume", -1.0f), -1.0f);
    expectStored(store, {{"volume", std::string("loud")}});
}

TEST_P(StoreBackends, DeletesOneKeyOrAll) {
    Store store(backend());
    store.setInt("unlockLevel", 3);
    store.setString("Coming_From_GP", "Yes");
    store.setFloat("savedVolume", 0.5f);
    store.deleteKey("Coming_From_GP");
    // Deleting a key that does not exist changes nothing and logs nothing.
    store.deleteKey("never written");
    expectStored(store, {{"unlockLevel", int32_t{3}}, {"savedVolume", 0.5f}});
    store.deleteAll();
    expectStored(store, {});
    store.setInt("unlockLevel", 4);
    expectStored(store, {{"unlockLevel", int32_t{4}}});
}

// A value held for the run reads back but is not saved; the game's own write saves it.
TEST_P(StoreBackends, AValueHeldForTheRunIsReadButNotSavedUntilWritten) {
    Store store(backend());
    store.setInt("unlockLevel", 2);
    store.holdForRun("Selected_level", int32_t(7));
    EXPECT_EQ(store.getInt("Selected_level", 1), 7);
    // A second store on the file sees only unlockLevel, since the held key lives in the first
    // store alone.
    if (GetParam().persists) expectEntries(Store(backend()).entries(), {{"unlockLevel", int32_t(2)}});
    // The ordinary write replaces the held 7 and is saved like any other value.
    store.setInt("Selected_level", 3);
    expectStored(store, {{"unlockLevel", int32_t(2)}, {"Selected_level", int32_t(3)}});
}

TEST_P(StoreBackends, KeepsEveryValueExactly) {
    // Values that a careless conversion would change. The string with a zero byte needs its
    // explicit length, as the constructor would otherwise stop at the zero. The key with a quote
    // would break any SQL made by pasting keys into the text.
    const Entries values = {
        {"", std::string("empty key")},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan with payload", std::bit_cast<float>(uint32_t{0x7fc12345})},
        {"empty", std::string()},
        {"unicode \u00fc \u8b66", std::string("Wache \U0001F693 \u00fc\u00df \u8b66\u5bdf")},
        {"long", std::string(1 << 20, 'x') + "end"},
        {"zero byte", std::string("a\0b", 3)},
        {"not utf-8", std::string("\xff\xfe \xc0\x80 \xed\xa0\x80 \xe2\x82")},
        {"quote'; DROP TABLE prefs; --", std::string("'\"")},
    };
    Store store(backend());
    for (const auto& [key, value] : values) setValue(store, key, value);
    expectStored(store, values);
}

// The last argument names the runs Memory and Sqlite instead of 0 and 1. gtest accepts only
// letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Store, StoreBackends,
                         testing::Values(BackendKind{"Memory", [](const std::string&) { return makeMemoryBackend(); },
                                                     false},
                                         BackendKind{"Sqlite", makeSqliteBackend, true}),
                         [](const testing::TestParamInfo<BackendKind>& info) { return std::string(info.param.name); });

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns and the next open sees all the bytes.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs one or more statements on a connection of its own. It returns void because a gtest ASSERT
// can only be used in such a function.
void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> filesMovedAside(const fs::path& dir) {
    // A name moved aside ends in eight digits, six digits and, if that name is taken, a further
    // number. regex_match() must cover the whole name, so other files beside prefs.db are not
    // counted.
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

// A real store with enough entries to span several pages, then one page overwritten.
void writeDamagedStore(const std::string& path) {
    {
        // The inner scope closes the store, so its changes are in the main file before the bytes
        // are read.
        Store store(makeSqliteBackend(path));
        for (int i = 0; i < 500; ++i) store.setString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = readFile(path);
    // 500 values of 100 bytes make at least 50000 bytes, well past the 16384 needed here.
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Overwrites bytes 8192 to 12287 and leaves the start of the file alone. It still looks like a
    // database when opened, and the damage shows only further in.
    bytes.replace(size_t(2) * 4096, 4096, std::string(4096, '\xab'));
    writeFile(path, bytes);
}

TEST_F(StoreFiles, MovesABadFileAsideAndStartsFromDefaults) {
    const std::pair<const char*, std::function<void(const std::string&)>> badFiles[] = {
        {"garbage", [](const std::string& path) { writeFile(path, std::string(3000, '\x5a') + "not a database"); }},
        {"foreign schema",
         [](const std::string& path) { execSql(path, "CREATE TABLE scores (name TEXT, points INT)"); }},
        {"prefs without our columns",
         [](const std::string& path) { execSql(path, "CREATE TABLE prefs (name, points)"); }},
        {"damaged page", writeDamagedStore},
    };
    for (const auto& [name, makeBadFile] : badFiles) {
        SCOPED_TRACE(name);
        // Starts each case from an empty folder, so the count of files moved aside belongs to this
        // case only.
        fs::remove_all(dir);
        fs::create_directory(dir);
        makeBadFile(file());
        // Read before the store opens, because opening moves the file. The copy found aside must
        // match it byte for byte.
        std::string original = readFile(file());
        logLines.clear();

        // The log goes elsewhere here (as when autoplay mutes it); the player still hears.
        testing::internal::CaptureStderr();
        Store store(makeSqliteBackend(file()));
        const std::string told = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("moved to"), std::string::npos) << logLines[0];
        EXPECT_NE(told.find("moved to"), std::string::npos) << told;
        std::vector<fs::path> aside = filesMovedAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original);
        // The path must be usable again at once: the new value has to be found by another store on
        // the same path.
        store.setInt("fresh", 1);
        EXPECT_EQ(Store(makeSqliteBackend(file())).getInt("fresh"), 1);
    }
    // A second bad file moved aside within the same second keeps the first one.
    writeFile(file(), "garbage again");
    // The last case of the loop left one file aside, so there must be two now, whether or not the
    // clock has moved on to another second.
    Store again(makeSqliteBackend(file()));
    EXPECT_EQ(filesMovedAside(dir).size(), 2u);
}

// Whatever else a file holds, a prefs table with our columns is the player's progress.
TEST_F(StoreFiles, KeepsAStoreThatHoldsMoreThanItsTable) {
    // Each statement runs on a finished store. The last two rebuild the table through a copy: once
    // without the WITHOUT ROWID clause, once with other capitals, which SQLite treats as the same
    // names.
    const std::pair<const char*, const char*> variants[] = {
        {"extra index", "CREATE INDEX by_type ON prefs (type)"},
        {"extra table", "CREATE TABLE notes (x)"},
        {"extra view", "CREATE VIEW levels AS SELECT * FROM prefs WHERE key = 'unlockLevel'"},
        {"rowid table",
         "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs; "
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL); "
         "INSERT INTO prefs SELECT * FROM copy; DROP TABLE copy"},
        {"columns in capitals",
         "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs; "
         "CREATE TABLE Prefs (KEY TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, VALUE NOT NULL) WITHOUT ROWID; "
         "INSERT INTO Prefs SELECT * FROM copy; DROP TABLE copy"},
    };
    for (const auto& [name, sql] : variants) {
        SCOPED_TRACE(name);
        const std::string path = file(std::string(name) + ".db");
        // The temporary store closes at the end of this statement, so the SQL below has the file
        // to itself.
        Store(makeSqliteBackend(path)).setInt("unlockLevel", 9);
        execSql(path, sql);

        Store store(makeSqliteBackend(path));
        EXPECT_EQ(store.getInt("unlockLevel"), 9);
        store.setInt("unlockLevel", 10);
        EXPECT_TRUE(store.saved());
        EXPECT_EQ(Store(makeSqliteBackend(path)).getInt("unlockLevel"), 10);
    }
    EXPECT_TRUE(filesMovedAside(dir).empty());
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// Returns the first line of SQLite's own check: "ok" for a sound file, otherwise the first
// problem, or an empty string if no row comes.
std::string quickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    // Copied into a string here because SQLite frees the text when the statement is finalised.
    std::string verdict =
        sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

int sqlInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    // -1 stands for "no row". For the root page below, ASSERT_GT(root, 1) catches it.
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// A store of 301 rows with an extra index whose first page is overwritten: quick_check
// fails, and the rows still read.
void writeStoreWithBrokenIndex(const std::string& path) {
    {
        Store store(makeSqliteBackend(path));
        store.setInt("unlockLevel", 9);
        for (int i = 0; i < 300; ++i) store.setString("key " + std::to_string(i), std::string(50, 'v'));
    }
    execSql(path, "CREATE INDEX by_value ON prefs (value)");
    // The root page is where the index begins. Overwriting it ruins the index and leaves the pages
    // of the table itself untouched.
    const int root = sqlInt(path, "SELECT rootpage FROM sqlite_master WHERE name = 'by_value'");
    const int page = sqlInt(path, "PRAGMA page_size");
    std::string bytes = readFile(path);
    ASSERT_GT(root, 1);
    ASSERT_GE(bytes.size(), size_t(root) * size_t(page));
    // SQLite numbers pages from 1, so page n starts at (n - 1) * size: root 5 with pages of 4096
    // bytes starts at 16384. Page 1 holds the file header, which is why root must be greater than
    // 1.
    bytes.replace(size_t(root - 1) * size_t(page), size_t(page), std::string(size_t(page), '\xab'));
    writeFile(path, bytes);
    // Makes sure the damage is real; with a sound file the test that uses this would prove
    // nothing.
    ASSERT_NE(quickCheck(path), "ok");
}

// An index only copies its table: a broken one costs the player nothing. Reading leaves the
// file as it is; opening it for the game mends it.
TEST_F(StoreFiles, KeepsAStoreWhoseRowsReadPastABrokenIndex) {
    writeStoreWithBrokenIndex(file());
    const std::string before = readFile(file());
    std::string problem;
    // The reading call reports through its return value: null and a filled problem when the file
    // cannot be used, otherwise a backend, which the Store then takes over.
    auto reader = readSqliteBackend(file(), problem);
    ASSERT_NE(reader, nullptr) << problem;
    const Store read(std::move(reader));
    EXPECT_EQ(read.getInt("unlockLevel"), 9);
    EXPECT_EQ(read.entries().size(), 301u);
    // The check would differ if reading had mended the index, because that rewrites pages.
    EXPECT_EQ(readFile(file()), before);

    logLines.clear();
    {
        Store store(makeSqliteBackend(file()));
        EXPECT_EQ(store.getInt("unlockLevel"), 9);
        EXPECT_EQ(store.entries().size(), 301u);
        store.setInt("unlockLevel", 10);
        EXPECT_TRUE(store.saved());
    }
    EXPECT_TRUE(filesMovedAside(dir).empty());
    // Checked after the scope has closed the store, so the repaired pages are in the file.
    EXPECT_EQ(quickCheck(file()), "ok");
    EXPECT_EQ(Store(makeSqliteBackend(file())).getInt("unlockLevel"), 10);
    // Counted after the store was opened once more, so this also shows that a mended file is not
    // repaired or reported a second time.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("repaired"), std::string::npos) << logLines[0];
}

// A value column declared with a type converts what goes in (TEXT makes 5 into '5', REAL into
// 5.0, NUMERIC makes '05' into 5); every value still comes back as it was written.
TEST_F(StoreFiles, ReadsBackWhateverTheValueColumnsType) {
    const Entries values = {
        {"int", int32_t{5}},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"tenth", 0.1f},
        {"nan with payload", std::bit_cast<float>(uint32_t{0x7fc12345})},
        {"largest", std::numeric_limits<float>::max()},
        {"leading zero", std::string("05")},
        {"a real", std::string("1.0")},
        {"spaced", std::string(" 7 ")},
        {"word", std::string("Yes")},
    };
    for (const char* type : {"TEXT", "REAL", "INTEGER", "NUMERIC", "BLOB"}) {
        SCOPED_TRACE(type);
        const std::string path = file(std::string(type) + ".db");
        // The table is made before the store first opens the file, so the store has to work with
        // the declared column type instead of its own.
        execSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value " +
                          std::string(type) + " NOT NULL) WITHOUT ROWID");
        {
            Store store(makeSqliteBackend(path));
            for (const auto& [key, value] : values) setValue(store, key, value);
        }
        // Read through a new store, as the first would give back its own copy in memory and hide
        // any conversion.
        expectEntries(Store(makeSqliteBackend(path)).entries(), values);
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// Maps each file name to its contents, so one comparison notices a file that was changed, created,
// renamed or removed, including those SQLite puts beside the database.
std::map<std::string, std::string> folderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// Reading never moves, changes or creates a file: not a bad one, not a good one.
TEST_F(StoreFiles, ReadingOnlyLeavesEveryFileAsItWas) {
    const std::pair<const char*, std::function<void(const std::string&)>> badFiles[] = {
        {"garbage", [](const std::string& path) { writeFile(path, std::string(3000, '\x5a')); }},
        {"foreign schema",
         [](const std::string& path) { execSql(path, "CREATE TABLE scores (name TEXT, points INT)"); }},
        {"damaged page", writeDamagedStore},
    };
    for (const auto& [name, makeBadFile] : badFiles) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        makeBadFile(file());
        const auto before = folderBytes(dir);
        std::string problem;
        // No backend comes back for a bad file, and problem says why. Unlike opening for the game,
        // nothing is moved aside.
        EXPECT_EQ(readSqliteBackend(file(), problem), nullptr);
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(folderBytes(dir), before);
    }

    fs::remove_all(dir);
    fs::create_directory(dir);
    Store(makeSqliteBackend(file())).setString("Coming_From_GP", "Yes");
    const auto before = folderBytes(dir);
    std::string problem;
    auto reader = readSqliteBackend(file(), problem);
    ASSERT_NE(reader, nullptr) << problem;
    expectEntries(Store(std::move(reader)).entries(), {{"Coming_From_GP", std::string("Yes")}});
    // The reader was closed with the temporary Store above, so files left behind by opening or by
    // closing would both show up here.
    EXPECT_EQ(folderBytes(dir), before);

    // While the game has the store open, its latest changes sit in the log beside it.
    Store open(makeSqliteBackend(file()));
    open.setInt("unlockLevel", 4);
    reader = readSqliteBackend(file(), problem);
    ASSERT_NE(reader, nullptr) << problem;
    // The writing store is still open, so a reader that looked only at the main file could miss
    // the 4.
    EXPECT_EQ(Store(std::move(reader)).getInt("unlockLevel"), 4);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// Another process holds the store's write lock, as a second copy of the game or a tool would.
class Locker {
public:
    explicit Locker(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. A second connection in this process is enough, since SQLite keeps
        // connections apart like processes.
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Locker() {
        release();
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }
    // May be called more than once: the flag is cleared, so the destructor does not commit again
    // after an explicit release.
    void release() {
        if (locked_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// A busy store holds changes back instead of stalling the frame; the newest of each key is
// saved once the lock goes, in a later frame or when the store closes.
TEST_F(StoreFiles, ABusyStoreKeepsTheNewestChangesForLater) {
    Store store(makeSqliteBackend(file()));
    store.setInt("unlockLevel", 2);
    store.setString("Coming_From_GP", "Yes");
    Locker locker(file());
    ASSERT_TRUE(locker.locked());

    store.setInt("unlockLevel", 3);
    store.setInt("unlockLevel", 4);
    // A deletion is held back just like a value. If it were lost, "Yes" would still be in the file
    // at the end.
    store.deleteKey("Coming_From_GP");
    store.setFloat("savedVolume", 0.5f);
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("unlockLevel"), 4);  // the game reads what it wrote
    // Trying again under the lock must neither save nor drop anything.
    store.retryHeldBack();
    EXPECT_FALSE(store.saved());

    locker.release();
    store.retryHeldBack();
    EXPECT_TRUE(store.saved());
    expectEntries(Store(makeSqliteBackend(file())).entries(), {{"unlockLevel", int32_t{4}}, {"savedVolume", 0.5f}});

    // Reset while busy, then a new value: both land, in that order, when the store closes.
    {
        Store closing(makeSqliteBackend(file()));
        Locker again(file());  // goes first, then the store closes
        ASSERT_TRUE(again.locked());
        closing.deleteAll();
        closing.setInt("selectedCar", 2);
        EXPECT_FALSE(closing.saved());
    }
    // Only selectedCar is left: the reset removed unlockLevel and savedVolume. Had the two been
    // saved in the other order, the file would be empty.
    expectEntries(Store(makeSqliteBackend(file())).entries(), {{"selectedCar", int32_t{2}}});
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

int timesSaid(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A store the game cannot write still holds the player's progress: it is read, the player
// is told once that progress will not be saved, and the store says it did not save.
TEST_F(StoreFiles, AStoreThatCannotBeWrittenIsStillRead) {
    const char* ours = "";
    struct Case {
        const char* name;
        const char* sql;  // run on a store holding unlockLevel 9 ("" keeps it as it is)
        fs::perms folder;
        fs::perms file;
        bool locked;
    };
    constexpr fs::perms all = fs::perms::all;
    constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The execute bits allow the folder to be entered, so the file can still be opened. Without
    // write rights nothing can be created beside it.
    constexpr fs::perms folderReadOnly =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The first three refuse the write inside SQL: a view takes no inserts, the trigger aborts
    // them, and the extra column gets no value although it must not be null. The others refuse it
    // through file rights or a lock.
    const Case cases[] = {
        {"a view named prefs",
         "CREATE TABLE data AS SELECT * FROM prefs; DROP TABLE prefs; CREATE VIEW prefs AS SELECT * FROM data", all,
         all, false},
        {"a trigger that refuses",
         "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'settings are frozen'); END", all, all,
         false},
        {"an extra NOT NULL column",
         "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs; "
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL, owner TEXT NOT NULL); "
         "INSERT INTO prefs SELECT *, 'x' FROM copy; DROP TABLE copy",
         all, all, false},
        {"a read-only file", ours, all, readOnly, false},
        {"a read-only folder", ours, folderReadOnly, all, false},
        {"locked by another process", ours, all, all, true},
    };
    fs::permissions(dir, all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directory(folder);
        const std::string path = (folder / "prefs.db").string();
        Store(makeSqliteBackend(path)).setInt("unlockLevel", 9);
        if (*c.sql) {
            execSql(path, c.sql);
        }
        // Empty except in the locked case, where it holds the lock until reset() below, that is,
        // for as long as the store under test lives.
        std::optional<Locker> locker;
        if (c.locked) {
            ASSERT_TRUE(locker.emplace(path).locked());
        }
        // Covers every file in the folder, so any that SQLite left beside the database get the
        // same rights.
        for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), c.file);
        fs::permissions(folder, c.folder);

        // The lambda checks nothing itself and hands back one string with all it saw. The
        // expectations follow outside, once the rights are restored.
        const std::string found = test::withoutWriteRights([&] {
            testing::internal::CaptureStderr();
            std::string report;
            {
                // The inner scope closes the store before the capture ends, so anything it says on
                // closing is counted as well.
                Store store(makeSqliteBackend(path));
                report = "reads " + std::to_string(store.getInt("unlockLevel"));
                store.setInt("unlockLevel", 10);
                store.setInt("selectedCar", 2);
                report += store.finish() ? ", saved" : ", not saved";
            }
            const std::string told = testing::internal::GetCapturedStderr();
            // Two writes fail in each case, yet the message must appear once. The full text
            // follows the colon for use in a failure message.
            return report + ", told " + std::to_string(timesSaid(told, "progress w")) + ": " + told;
        });
        // Gives the rights back first, so the file can be read again and TearDown() can delete the
        // folder.
        fs::permissions(folder, all);
        for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), all);
        locker.reset();
        // Compares only the part before the first colon, as the wording of the message differs
        // from case to case.
        EXPECT_EQ(found.substr(0, found.find(':')), "reads 9, not saved, told 1") << found;
        EXPECT_TRUE(filesMovedAside(folder).empty());
        std::string problem;
        auto reader = readSqliteBackend(path, problem);
        ASSERT_NE(reader, nullptr) << problem;
        // The refused 10 must have left no trace: the file still holds 9.
        EXPECT_EQ(Store(std::move(reader)).getInt("unlockLevel"), 9);
    }
}

// Only a regular file can be a store: a FIFO would block SQLite for ever, and neither is
// moved aside as a bad file.
TEST_F(StoreFiles, WhatIsNotARegularFileIsNoStore) {
    ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
    // Something to read, so that SQLite (before the check) finds a bad file instead of blocking.
    const int fifo = open(file("fifo").c_str(), O_RDWR | O_NONBLOCK);
    // Opened for reading and writing, the FIFO has both ends, so the write below has a reader.
    // O_NONBLOCK keeps a full pipe from hanging the test.
    ASSERT_GE(fifo, 0);
    const std::string garbage(60000, 'x');
    // 60000 bytes fit into the 65536 that a Linux pipe holds by default. More could be cut short
    // and fail this check.
    ASSERT_EQ(write(fifo, garbage.data(), garbage.size()), ssize_t(garbage.size()));
    fs::create_directory(file("folder"));
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_EQ(readSqliteBackend(file(name), problem), nullptr);
        EXPECT_NE(problem.find(name == std::string("fifo") ? "a FIFO" : "a folder"), std::string::npos) << problem;
        logLines.clear();
        Store store(makeSqliteBackend(file(name)));
        store.setInt("unlockLevel", 2);
        EXPECT_FALSE(store.saved());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("progress will not be saved"), std::string::npos) << logLines[0];
        EXPECT_TRUE(fs::exists(file(name)));
    }
    // exists() would also accept a regular file put in its place, so the type is checked too.
    EXPECT_EQ(fs::status(file("fifo")).type(), fs::file_type::fifo);
    close(fifo);
}

TEST_F(StoreFiles, SkipsSavedEntriesOfUnknownType) {
    Store(makeSqliteBackend(file())).setInt("good", 5);
    // Six rows whose value does not suit their type, or whose type is unknown. 1099511627776 is 2
    // to the power of 40, far past int32_t, and must not be cut down to fit.
    execSql(file(),
            "INSERT INTO prefs VALUES ('text as int', 'int', 'x'), ('too big', 'int', 1099511627776), "
            "('negative bits', 'float', -1), ('real as float', 'float', 0.5), ('number as string', 'string', 5), "
            "('odd type', 'bool', 1)");
    Store store(makeSqliteBackend(file()));
    expectEntries(store.entries(), {{"good", int32_t{5}}});
    // One line covers all six rows. The file stays in place, because its table is sound and the
    // good row is still read.
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(filesMovedAside(dir).empty());
}

TEST_F(StoreFiles, CreatesMissingFoldersOrFallsBackToMemory) {
    std::string nested = (dir / "a" / "b" / "prefs.db").string();
    Store(makeSqliteBackend(nested)).setInt("unlockLevel", 2);
    EXPECT_EQ(Store(makeSqliteBackend(nested)).getInt("unlockLevel"), 2);
    EXPECT_TRUE(logLines.empty());

    // A folder that cannot exist: a regular file stands in its place.
    writeFile(file("blocker"), "x");
    // The path runs through a regular file, so no folder can be made. The store then works from
    // memory: the 3 reads back, and saved() stays false.
    Store store(makeSqliteBackend(file("blocker") + "/prefs.db"));
    store.setInt("unlockLevel", 3);
    EXPECT_EQ(store.getInt("unlockLevel"), 3);
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(readFile(file("blocker")), "x");
}

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Keeps a copy, because the pointer from getenv() may no longer hold the old text after
        // setenv(). An empty old_ means the variable was not set, and the destructor then unsets
        // it.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorePath, DefaultsToTheUserDataFolder) {
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data", "/data/precinct/prefs.db"},
        {nullptr, "/home/officer/.local/share/precinct/prefs.db"},
        {"", "/home/officer/.local/share/precinct/prefs.db"},
        {"relative/data", "/home/officer/.local/share/precinct/prefs.db"},
    };
    ScopedEnv home("HOME", "/home/officer");
    for (const Case& c : cases) {
        // Made anew in each round, so every case starts from the variable as it was before the
        // test.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultStorePath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

// Depends on i alone, so the parent can work out each value from the reported number. Lengths
// vary: 701 gives "w701", while 700 gives just "700".
std::string killTestValue(int32_t i) { return std::string(static_cast<size_t>(i % 700), 'w') + std::to_string(i); }

// The child writes until killed and reports each write once it has returned.
[[noreturn]] void writeUntilKilled(const std::string& path, int reports) {
    Store store(makeSqliteBackend(path));
    for (int32_t i = 0; i < 1'000'000; ++i) {
        store.setString("key " + std::to_string(i), killTestValue(i));
        // Sent only after setString() has returned, so a number in the pipe proves that this write
        // was finished. Writes this small to a pipe are never split.
        if (write(reports, &i, sizeof i) != sizeof i) _exit(1);
    }
    // _exit() skips destructors and exit handlers, so the forked copy does not go on to run the
    // test framework's own shutdown.
    _exit(0);
}

// Reads reports until `wanted` have arrived (or the pipe closes, when wanted is 0).
void readReports(int pipe, std::vector<int32_t>& reported, size_t wanted) {
    int32_t i;
    while ((wanted == 0 || reported.size() < wanted) && read(pipe, &i, sizeof i) == sizeof i) reported.push_back(i);
}

TEST_F(StoreFiles, AKilledWriterLosesNoWriteThatHadReturned) {
    // The kill lands at different depths, from the first write to well over two thousand, so the
    // file is caught in different states.
    for (size_t killAfter : {1, 37, 400, 2500}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reports");
        std::string path = file("killed-" + std::to_string(killAfter) + ".db");
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            writeUntilKilled(path, reports[1]);
        }
        // The parent must close its own writing end. Otherwise the pipe would never report its
        // end, and the last readReports() would wait for ever.
        close(reports[1]);
        std::vector<int32_t> reported;
        readReports(reports[0], reported, killAfter);
        // SIGKILL cannot be caught, so the child's store never gets to close its file.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Confirms that the signal ended the child. An exit of its own would mean it had finished
        // or failed to report, and nothing would have been tested.
        ASSERT_TRUE(WIFSIGNALED(status));
        readReports(reports[0], reported, 0);  // those sent before the kill landed
        close(reports[0]);
        ASSERT_GE(reported.size(), killAfter);

        Store store(makeSqliteBackend(path));
        // Checks only what was reported. The file may also hold a later key, if the kill came
        // between the write and its report.
        for (int32_t i : reported) ASSERT_EQ(store.getString("key " + std::to_string(i)), killTestValue(i));
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
}

}  // namespace
}  // namespace engine
