// The commands of the native shell, run in-process: what they refuse, what they leave behind
// and the exit code of each outcome.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/CheckContentCommand.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "engine/tests/WithoutWriteRights.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(PRECINCT_SOURCE_DIR) / "content";

struct Ran {
    int code;
    std::string out;
    std::string err;
};

// Calls the command function in this process with both streams captured. Each capture has to be
// fetched before the next call starts a new one, since gtest allows one capturer per stream at a
// time.
Ran run(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = command(args);
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Maps file names to contents, so comparing two snapshots shows a file that was added, removed or
// changed, including a side file left by SQLite.
std::map<std::string, std::string> folderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// ASSERT_EQ returns from this helper only, not from the calling test.
void execSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class Commands : public testing::Test {
protected:
    // Gives each test its own folder. mkdtemp overwrites the X characters in place, so it needs a
    // writable buffer, and dir is taken from that buffer afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "precinct-commands-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Only names the path; the file appears when a command creates it, which the tests use to
    // prove that nothing was stored.
    std::string prefs() const { return (dir / "prefs.db").string(); }
    // The shipped content with one scene file's text changed.
    fs::path contentWith(const std::string& scene, const std::string& from, const std::string& to) const {
        fs::path copy = dir / "content";
        fs::create_directories(copy / "scenes");
        for (const auto& entry : fs::directory_iterator(kContent / "scenes")) fs::copy(entry.path(), copy / "scenes");
        std::string text = readFile(copy / "scenes" / scene);
        const size_t at = text.find(from);
        // If the text to replace were gone, the copy would equal the shipped content and the test
        // would check nothing.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        writeFile(copy / "scenes" / scene, text);
        return copy;
    }

    fs::path dir;
};

// 0 and 14 lie just outside the range 1 to 13. The refusal comes from parsing, before the host
// boots, so the store file must not exist afterwards.
TEST_F(Commands, PlayRefusesALevelWithoutARootAndStoresNothing) {
    for (const char* level : {"-1", "0", "14", "999999999"}) {
        SCOPED_TRACE(level);
        const Ran r = run(runPlay, {"--level", level, "--prefs", prefs(), "--seconds", "0.1"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("has no root"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(prefs()));
    }
    const Ran autoplay = run(runAutoplay, {"--level", "14"});
    EXPECT_EQ(autoplay.code, 2);
    EXPECT_NE(autoplay.err.find("has no root"), std::string::npos) << autoplay.err;
}

// Three refusals that must come before boot: a folder as script, a script time beyond the limit
// and a run time beyond it. The last check shows that none of them left a store file.
TEST_F(Commands, PlayRefusesScriptsThatCannotBeRun) {
    const Ran folder = run(runPlay, {"--script", dir.string(), "--prefs", prefs()});
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("cannot read script"), std::string::npos) << folder.err;

    writeFile(dir / "late.txt", "AT 1 tap Play\nAT 3e17 tap Play\n");
    const Ran late = run(runPlay, {"--script", (dir / "late.txt").string(), "--prefs", prefs()});
    EXPECT_EQ(late.code, 2);
    EXPECT_NE(late.err.find("late.txt:2: longer than any run can last"), std::string::npos) << late.err;

    const Ran seconds = run(runPlay, {"--seconds", "1e300", "--prefs", prefs()});
    EXPECT_EQ(seconds.code, 2);
    EXPECT_FALSE(fs::exists(prefs()));
}

// The script starts with the three UTF-8 mark bytes, which must not become part of the first
// command. The run of 0.2 s reaches past the check at 0.1 s, and the summary proves that the check
// was counted.
TEST_F(Commands, PlayTakesAScriptWithAByteOrderMark) {
    // The literal is split because a hex escape takes every hex digit that follows, so the A of AT
    // would be read into the last byte.
    writeFile(dir / "bom.txt",
              "\xEF\xBB\xBF"
              "AT 0.1 expect timescale 1\n");
    const Ran r = run(runPlay, {"--script", (dir / "bom.txt").string(), "--prefs", prefs(), "--seconds", "0.2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("script: 1 checks, 0 failed"), std::string::npos) << r.out;
}

TEST_F(Commands, ARecordingThatCannotBeWrittenFailsTheRun) {
    // /dev/full opens normally, and its folder exists, but writes fail for lack of space. A short
    // recording stays buffered, so the fault shows only when the stream is closed.
    const Ran full = run(runPlay, {"--record", "/dev/full", "--prefs", prefs(), "--seconds", "0.1"});
    EXPECT_EQ(full.code, 2);
    EXPECT_NE(full.err.find("cannot write '/dev/full'"), std::string::npos) << full.err;

    const Ran fine = run(runPlay, {"--record", (dir / "run.txt").string(), "--prefs", prefs(), "--seconds", "0.1"});
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_NE(readFile(dir / "run.txt").find("Recorded run"), std::string::npos);
}

// One code for content that does not load, from every command that runs the game.
TEST_F(Commands, ContentThatDoesNotLoadExitsTwoEverywhere) {
    // The replacement turns the number into 1e400, beyond double's range, and hands the old value
    // to a key x, so the file keeps its JSON syntax and only the overflow is wrong.
    const fs::path content = contentWith("menu.json", "\"fieldOfView\": ", "\"fieldOfView\": 1e400, \"x\": ");
    const Ran check = run(runCheckContent, {content.string()});
    // check-content reports faults as its result, on standard output with 1; the two commands
    // below cannot start and use standard error with 2.
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find("menu.json: number overflow"), std::string::npos) << check.out;

    const Ran play = run(runPlay, {"--content", content.string(), "--prefs", prefs()});
    EXPECT_EQ(play.code, 2);
    EXPECT_NE(play.err.find("menu.json: number overflow"), std::string::npos) << play.err;
    const Ran autoplay = run(runAutoplay, {"--content", content.string()});
    EXPECT_EQ(autoplay.code, 2);
    EXPECT_NE(autoplay.err.find("menu.json: number overflow"), std::string::npos) << autoplay.err;
    EXPECT_FALSE(fs::exists(prefs()));
}

TEST_F(Commands, CheckContentNeedsEveryScene) {
    fs::create_directories(dir / "partial" / "scenes");
    for (const char* scene : {"splash.json", "menu.json"})
        fs::copy(kContent / "scenes" / scene, dir / "partial" / "scenes");
    const Ran r = run(runCheckContent, {(dir / "partial").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("scenes: no scene has buildIndex 2"), std::string::npos) << r.out;
    EXPECT_EQ(run(runCheckContent, {kContent.string()}).code, 0);
}

// A folder without scene files is a bad argument, as for play and autoplay; a scene file
// that is no file is named.
TEST_F(Commands, CheckContentNamesWhatStandsInPlaceOfAScene) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& gameplay)> make;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"no scenes folder", [](const fs::path& gameplay) { fs::remove_all(gameplay.parent_path()); }, 2,
         "of scene files"},
        {"a folder", [](const fs::path& gameplay) { fs::create_directory(gameplay); }, 1, "gameplay.json: a folder"},
        {"a link to nothing",
         [](const fs::path& gameplay) { fs::create_symlink(gameplay.parent_path() / "gone.json", gameplay); }, 1,
         "gameplay.json: a link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = contentWith("gameplay.json", "{", "{");
        fs::remove(content / "scenes" / "gameplay.json");
        c.make(content / "scenes" / "gameplay.json");
        const Ran r = run(runCheckContent, {content.string()});
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
        fs::remove_all(content);
    }
}

int timesSaid(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A store in a folder the game may not write: play and autoplay start from what it holds,
// say once that progress will not be saved (the menu flow too, which opens the store twice),
// and fail a run that lost a write.
TEST_F(Commands, AStoreThatCannotBeWrittenIsReadAndALostWriteFailsTheRun) {
    const std::string script = (dir / "check.txt").string();
    writeFile(script, "AT 0.1 expect pref unlockLevel 9\n");
    struct Case {
        int (*command)(const std::vector<std::string>&);
        std::vector<std::string> args;  // the store's path goes first
        const char* out;
    };
    const Case cases[] = {
        {runPlay, {"--script", script, "--seconds", "0.2"}, "script: 1 checks, 0 failed"},
        {runPlay, {"--level", "6", "--seconds", "0.5"}, ""},
        {runAutoplay, {"--level", "6"}, "level 6: completed"},
        {runAutoplay, {"--all"}, "level 13: completed"},
    };
    constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir, fs::perms::all);
    std::vector<std::string> stores;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const fs::path folder = dir / ("read-only " + std::to_string(i));
        fs::create_directory(folder);
        stores.push_back((folder / "prefs.db").string());
        ASSERT_EQ(run(runPrefs, {"--prefs", stores.back(), "set", "unlockLevel", "int", "9"}).code, 0);
        fs::permissions(folder, readOnly);
    }
    const std::string found = engine::test::withoutWriteRights([&] {
        std::string report;
        for (size_t i = 0; i < std::size(cases); ++i) {
            std::vector<std::string> args{"--prefs", stores[i]};
            args.insert(args.end(), cases[i].args.begin(), cases[i].args.end());
            const Ran r = run(cases[i].command, args);
            report += "exit " + std::to_string(r.code) +
                      (r.out.find(cases[i].out) == std::string::npos ? ", no output" : "") + ", told " +
                      std::to_string(timesSaid(r.err, "progress will not be saved")) + "\n";
        }
        return report;
    });
    for (const std::string& store : stores) {
        fs::permissions(fs::path(store).parent_path(), fs::perms::all);
        EXPECT_EQ(run(runPrefs, {"--prefs", store, "list"}).out, "unlockLevel\tint\t9\n");
    }
    EXPECT_EQ(found, "exit 0, told 1\nexit 1, told 1\nexit 1, told 1\nexit 1, told 1\n");
}

// What is not a regular file is refused before anything reads it: a FIFO would block for
// ever, a device may never end, and a script is read whole, so its size has a cap.
TEST_F(Commands, RefuseWhatIsNotARegularFile) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Held open with bytes in it, so that nothing blocks even where it is not checked.
    const int held = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    const std::string garbage(60000, 'x');
    ASSERT_EQ(write(held, garbage.data(), garbage.size()), ssize_t(garbage.size()));
    const fs::path huge = dir / "huge.txt";
    writeFile(huge, "");
    fs::resize_file(huge, (std::uintmax_t(64) << 20) + 1);
    struct Case {
        int (*command)(const std::vector<std::string>&);
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {runPrefs, {"--prefs", fifo, "list"}, "a FIFO"},
        {runPrefs, {"--prefs", fifo, "set", "a", "int", "1"}, "a FIFO"},
        {runPrefs, {"--prefs", dir.string(), "get", "a"}, "a folder"},
        {runPlay, {"--prefs", fifo, "--seconds", "0.1"}, "a FIFO"},
        {runAutoplay, {"--prefs", fifo, "--seconds", "0.1"}, "a FIFO"},
        {runPlay, {"--script", "/dev/null", "--prefs", prefs(), "--seconds", "0.1"}, "a device"},
        {runPlay, {"--script", huge.string(), "--prefs", prefs(), "--seconds", "0.1"}, "larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const Ran r = run(c.command, c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    close(held);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(prefs()));
}

// An empty --prefs names no file: play keeps the store in memory as autoplay does, and prefs,
// which has nothing to show or change in memory, refuses it.
TEST_F(Commands, AnEmptyPrefsPathKeepsTheStoreInMemory) {
    const fs::path data = dir / "data";
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string before = old ? old : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const Ran play = run(runPlay, {"--prefs", "", "--level", "6", "--seconds", "0.5"});
    const Ran autoplay = run(runAutoplay, {"--prefs", "", "--level", "6"});
    const Ran prefsList = run(runPrefs, {"--prefs", "", "list"});
    old ? setenv("XDG_DATA_HOME", before.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(play.code, 0) << play.err;
    EXPECT_EQ(autoplay.code, 0) << autoplay.err;
    EXPECT_EQ(prefsList.code, 2);
    EXPECT_NE(prefsList.err.find("--prefs needs a path"), std::string::npos) << prefsList.err;
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(Commands, PrefsReadsWithoutTouchingAFileThatIsNotAStore) {
    // A valid SQLite file with an unrelated table: it exists and opens, yet must be refused as a
    // store.
    execSql(prefs(), "CREATE TABLE scores (name TEXT, points INT)");
    const auto before = folderBytes(dir);
    for (const std::vector<std::string>& words : {std::vector<std::string>{"list"}, {"get", "unlockLevel"}}) {
        std::vector<std::string> args{"--prefs", prefs()};
        args.insert(args.end(), words.begin(), words.end());
        const Ran r = run(runPrefs, args);
        EXPECT_EQ(r.code, 2) << words[0];
        EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
        EXPECT_EQ(folderBytes(dir), before) << words[0];
    }
}

TEST_F(Commands, PrefsSetFailsWhenNothingWasSaved) {
    ASSERT_EQ(run(runPrefs, {"--prefs", prefs(), "set", "unlockLevel", "int", "3"}).code, 0);

    // Another process holds the write lock for longer than the command waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without a change of its own, so the command's
    // 2 second wait runs out.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Ran locked = run(runPrefs, {"--prefs", prefs(), "set", "unlockLevel", "int", "4"});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.code, 1);
    EXPECT_NE(locked.err.find("nothing was saved"), std::string::npos) << locked.err;
    // Read after the lock is released: the old 3 shows that the refused 4 was not written late.
    EXPECT_EQ(run(runPrefs, {"--prefs", prefs(), "get", "unlockLevel"}).out, "3\n");

    // A store that cannot be opened at all (a file stands where its folder should be).
    writeFile(dir / "blocker", "x");
    const Ran blocked = run(runPrefs, {"--prefs", (dir / "blocker" / "prefs.db").string(), "set", "a", "int", "1"});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_NE(blocked.err.find("nothing was saved"), std::string::npos) << blocked.err;
}

// A change counts as saved once it reads back: a trigger may quietly keep the file as it was.
TEST_F(Commands, PrefsChangesReadBackBeforeTheySayOk) {
    ASSERT_EQ(run(runPrefs, {"--prefs", prefs(), "set", "unlockLevel", "int", "3"}).code, 0);
    execSql(prefs(),
            "CREATE TRIGGER keep_inserts BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END; "
            "CREATE TRIGGER keep_deletes BEFORE DELETE ON prefs BEGIN SELECT RAISE(IGNORE); END");
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    const Case cases[] = {
        {{"set", "unlockLevel", "int", "4"}, "'unlockLevel' reads back as int 3"},
        {{"set", "fresh", "float", "0.5"}, "'fresh' reads back as not set"},
        {{"delete", "unlockLevel"}, "'unlockLevel' is still set"},
        {{"reset"}, "keys are still set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::vector<std::string> args{"--prefs", prefs()};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const Ran r = run(runPrefs, args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
