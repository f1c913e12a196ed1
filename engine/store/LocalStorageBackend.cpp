#include "engine/core/Log.h"
#include "engine/store/Store.h"

#ifdef __EMSCRIPTEN__

// Debian's emscripten has an em_js.h that does not pull in the macros it uses.
#include <emscripten/em_macros.h>
#include <emscripten/em_js.h>

#include <charconv>
#include <cstring>
#include <utility>

// Entries live under "precinct:" + key so other users of the page's storage (the ad service)
// keep theirs; each value starts with a type marker ("i:", "f:", "s:") so types survive.
// Every call catches: storage can be missing (private windows, workers) or full.

// Copies our entries, prefix removed, into a list that the two calls below read from.
EM_JS(int, precinct_store_snapshot, (), {
    var entries = [];
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var name = localStorage.key(i);
            if (name !== null && name.startsWith("precinct:")) {
                entries.push([name.substring(9), localStorage.getItem(name)]);
            }
        }
    } catch (e) {
    }
    Module.precinctStoreSnapshot = entries;
    return entries.length;
});

// Bytes needed for part 0 (key) or 1 (value) of snapshot entry i, with the closing zero.
EM_JS(int, precinct_store_snapshot_size, (int entry, int part), {
    return lengthBytesUTF8(Module.precinctStoreSnapshot[entry][part]) + 1;
});

EM_JS(void, precinct_store_snapshot_copy, (int entry, int part, char* out, int size), {
    stringToUTF8(Module.precinctStoreSnapshot[entry][part], out, size);
});

EM_JS(int, precinct_store_set, (const char* key, const char* value), {
    try {
        localStorage.setItem("precinct:" + UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, precinct_store_remove, (const char* key), {
    try {
        localStorage.removeItem("precinct:" + UTF8ToString(key));
    } catch (e) {
    }
});

EM_JS(void, precinct_store_remove_all, (), {
    try {
        var names = [];
        for (var i = 0; i < localStorage.length; i++) {
            var name = localStorage.key(i);
            if (name !== null && name.startsWith("precinct:")) names.push(name);
        }
        names.forEach(function(name) { localStorage.removeItem(name); });
    } catch (e) {
    }
});

namespace engine {
namespace {

std::string snapshotText(int entry, int part) {
    int size = precinct_store_snapshot_size(entry, part);
    std::string text(static_cast<size_t>(size), '\0');
    precinct_store_snapshot_copy(entry, part, text.data(), size);
    text.resize(static_cast<size_t>(size - 1));
    return text;
}

// Emscripten's C++ library has no std::bit_cast yet.
uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string encode(const StoreValue& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) return "i:" + std::to_string(*number);
    // The bit pattern, so every float comes back exactly.
    if (const float* real = std::get_if<float>(&value)) return "f:" + std::to_string(bitsOf(*real));
    return "s:" + std::get<std::string>(value);
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<StoreValue> decode(const std::string& text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    std::string_view payload = std::string_view(text).substr(2);
    switch (text[0]) {
        case 'i':
            if (auto number = parseNumber<int32_t>(payload)) return *number;
            return std::nullopt;
        case 'f':
            if (auto bits = parseNumber<uint32_t>(payload)) return floatOf(*bits);
            return std::nullopt;
        case 's':
            return std::string(payload);
        default:
            return std::nullopt;
    }
}

class LocalStorageBackend : public StoreBackend {
public:
    std::map<std::string, StoreValue> loadAll() override {
        std::map<std::string, StoreValue> values;
        int count = precinct_store_snapshot();
        int skipped = 0;
        for (int entry = 0; entry < count; ++entry) {
            if (std::optional<StoreValue> value = decode(snapshotText(entry, 1))) {
                values[snapshotText(entry, 0)] = std::move(*value);
            } else {
                ++skipped;
            }
        }
        logSkippedEntries(skipped);
        return values;
    }

    void write(const std::string& key, const StoreValue& value) override {
        if (!precinct_store_set(key.c_str(), encode(value).c_str())) {
            logOnce("store: could not save to localStorage");
        }
    }

    void erase(const std::string& key) override { precinct_store_remove(key.c_str()); }
    void eraseAll() override { precinct_store_remove_all(); }
};

}  // namespace

std::unique_ptr<StoreBackend> makeLocalStorageBackend() { return std::make_unique<LocalStorageBackend>(); }

}  // namespace engine

#else

namespace engine {

std::unique_ptr<StoreBackend> makeLocalStorageBackend() {
    log("store: localStorage exists only in the browser; using memory, settings will not be saved");
    return makeMemoryBackend();
}

}  // namespace engine

#endif
