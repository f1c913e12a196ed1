// The browser's store under Node (web/store-shim.js stands in for localStorage): every string
// comes back byte for byte after a reload, and a write over the quota is reported.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/LocalStorageBackend.h"

using namespace engine;

namespace {

int failures = 0;

// A failed check only counts and prints, so one run reports them all; main turns the count into
// the exit code.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("store smoke: FAILED %s\n", what.c_str());
    }
}

}  // namespace

int main() {
    // The zero-byte value is built with its length, 3, since a bare literal would be cut to "a" at
    // the zero.
    const std::vector<std::pair<std::string, std::string>> strings{
        {"zero byte", std::string("a\0b", 3)},
        {"not utf-8", "\xff\xfe \xc0\x80 \xed\xa0\x80 \xe2\x82"},
        {"text", "Wache \U0001F693 \u00fc\u00df \u8b66\u5bdf"},
        {"latin-1 looking", "b:\xe9t\xe9"},
        {"empty", ""},
        {"Coming_From_GP", "Yes"},
    };
    {
        // The inner scope destroys this store before the next one opens, so the values checked
        // below can't come from this object's memory.
        Store store(makeLocalStorageBackend());
        for (const auto& [key, value] : strings) store.setString(key, value);
        store.setInt("unlockLevel", 7);
        store.setFloat("savedVolume", 0.3f);
        check(store.saved(), "writes within the quota are saved");
    }
    Store reloaded(makeLocalStorageBackend());
    for (const auto& [key, value] : strings)
        check(reloaded.getString(key, "missing") == value, "'" + key + "' after a reload");
    check(reloaded.getInt("unlockLevel") == 7, "an int after a reload");
    // Compared exactly: 0.3 has no exact binary form, so a stored text with too few digits would
    // fail here.
    check(reloaded.getFloat("savedVolume") == 0.3f, "a float after a reload");

    std::vector<std::string> logged;
    // The sink holds a reference to `logged`, so it is replaced right after the one write it
    // watches.
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    reloaded.setString("big", std::string(700000, 'x'));
    setLogSink({});
    check(!reloaded.saved(), "a write over the quota is not reported as saved");
    // The size is tested first, so `logged[0]` is not read when nothing was logged.
    check(logged.size() == 1 && logged[0].find("'big' was not saved") != std::string::npos, "the log names the key");
    check(reloaded.getInt("unlockLevel") == 7, "the rest stays");

    std::printf("%s\n", failures ? "store smoke FAILED" : "store smoke ok");
    return failures ? 1 : 0;
}
