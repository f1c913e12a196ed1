#include "app/PrefsCommand.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <variant>

#include "app/Args.h"
#include "app/StoreOption.h"
#include "engine/host/Script.h"
#include "engine/store/SqliteBackend.h"

namespace {

constexpr const char* kHelp = R"(usage: precinct prefs [--prefs PATH] COMMAND
Reads and changes the saved settings store (SQLite; default: the user's data folder).
  list                              every key with its type and value
  get KEY                           the value of KEY (exit 1 when it is not set)
  set KEY int|float|string VALUE    stores VALUE as that type
  delete KEY                        removes KEY
  reset                             removes every key
Exit 0: done; 1: KEY is not set (get), or the change was not saved (the store busy in
another process, read-only, or keeping something else than was asked); 2: bad arguments,
or a file that is not a readable store (list and get never move, change or create a file).
)";

// The three names match the types that valueOf accepts, so a listed type can be used again with
// set.
const char* typeName(const engine::StoreValue& v) {
    if (std::holds_alternative<int32_t>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    return "string";
}

std::string text(const engine::StoreValue& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return engine::script::number(*f);
    // Only a string can be left here; std::get would throw for another type.
    return std::get<std::string>(v);
}

// The value a "set" asks for, checked before the store is opened.
std::string valueOf(const std::string& type, const std::string& raw, engine::StoreValue& out) {
    if (type == "string") {
        out = raw;
        return {};
    }
    if (type == "int") {
        int i = 0;
        std::string e = readInt(raw, "a 32-bit whole number", i);
        // Filled even after a failed read; runPrefs drops the value when the returned text is not
        // empty.
        out = int32_t(i);
        return e;
    }
    if (type == "float") {
        float f = 0.0f;
        std::string e = readFloat(raw, "a number", f);
        out = f;
        return e;
    }
    return "type must be int, float or string, not '" + type + "'";
}

int list(const engine::Store& store) {
    for (const auto& [key, value] : store.entries())
        std::printf("%s\t%s\t%s\n", key.c_str(), typeName(value), text(value).c_str());
    return 0;
}

int get(const engine::Store& store, const std::string& key) {
    auto value = store.get(key);
    // A missing key is an answer, not a usage error: standard output stays empty and the code is
    // 1.
    if (!value) {
        std::fprintf(stderr, "precinct prefs: '%s' is not set\n", key.c_str());
        return 1;
    }
    std::printf("%s\n", text(*value).c_str());
    return 0;
}

void set(engine::Store& store, const std::string& key, const engine::StoreValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    else store.setString(key, std::get<std::string>(value));
}

// Floats by their bits, so a NaN reads back as itself.
bool same(const engine::StoreValue& a, const engine::StoreValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(*y);
    return a == b;
}

// The change as the file reads now, afresh: a trigger or a column's type may have kept
// something other than was asked. "" when it reads back as asked.
std::string readBack(const std::string& path, const std::vector<std::string>& words, const engine::StoreValue& value) {
    std::string problem;
    std::unique_ptr<engine::StoreBackend> backend = engine::readSqliteBackend(path, problem);
    if (!backend) return "it does not read back: " + problem;
    const engine::Store store(std::move(backend));
    const std::string& command = words[0];
    if (command == "reset") return store.entries().empty() ? "" : "keys are still set after the reset";
    const std::string& key = words[1];
    const std::optional<engine::StoreValue> now = store.get(key);
    if (command == "delete") return now ? "'" + key + "' is still set" : "";
    if (now && same(*now, value)) return {};
    return "'" + key + "' reads back as " + (now ? std::string(typeName(*now)) + " " + text(*now) : "not set");
}

// Reading never moves, changes or creates a file; a store that does not exist yet is empty.
int read(const std::string& path, const std::string& command, const std::vector<std::string>& words) {
    // This empty backend stays in use when the path does not exist: list then prints nothing and
    // returns 0, get returns 1.
    std::unique_ptr<engine::StoreBackend> backend = engine::makeMemoryBackend();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string problem;
        backend = engine::readSqliteBackend(path, problem);
        if (!backend) {
            std::fprintf(stderr, "precinct prefs: cannot read %s: %s\n", path.c_str(), problem.c_str());
            return kUsageError;
        }
    }
    const engine::Store store(std::move(backend));
    // words[1] exists because runPrefs has matched the word count for get.
    return command == "list" ? list(store) : get(store, words[1]);
}

// How many words each command takes after its name.
size_t operandsOf(const std::string& command) {
    if (command == "get" || command == "delete") return 1;
    if (command == "set") return 3;
    return 0;
}

}  // namespace

int runPrefs(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::optional<std::string> given;
    std::vector<std::string> words;
    const std::vector<Option> options{{"--prefs", [&](const std::string& v) { return readStorePath(v, given); }}};
    if (std::string e = parseOptions(args, options, words); !e.empty()) return usageError("prefs", e);
    // A store in memory has nothing to show and keeps no change.
    if (given && given->empty()) return usageError("prefs", "--prefs needs a path");
    const std::string path = given.value_or(engine::defaultStorePath());
    if (words.empty()) return usageError("prefs", "missing command (list, get, set, delete, reset)");
    const std::string& command = words[0];
    const bool known =
        command == "list" || command == "get" || command == "set" || command == "delete" || command == "reset";
    if (!known) return usageError("prefs", "unknown command '" + command + "'");
    if (words.size() != operandsOf(command) + 1) return usageError("prefs", "wrong number of words for " + command);
    engine::StoreValue value;
    if (command == "set")
        if (std::string e = valueOf(words[2], words[3], value); !e.empty()) return usageError("prefs", e);

    if (command == "list" || command == "get") return read(path, command, words);
    {
        engine::Store store(engine::makeSqliteBackend(path));
        if (command == "set") set(store, words[1], value);
        else if (command == "delete") store.deleteKey(words[1]);
        else store.deleteAll();
        if (!store.finish()) {
            std::fprintf(stderr,
                         "precinct prefs: nothing was saved: %s is busy in another process or cannot be written\n",
                         path.c_str());
            return 1;
        }
    }
    if (const std::string wrong = readBack(path, words, value); !wrong.empty()) {
        std::fprintf(stderr, "precinct prefs: the change did not hold in %s: %s\n", path.c_str(), wrong.c_str());
        return 1;
    }
    return 0;
}
