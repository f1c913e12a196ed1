#include "engine/store/LocalStorageBackend.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__

// Debian's emscripten has an em_js.h that does not pull in the macros it uses.
// clang-format off
#include <emscripten/em_macros.h>
#include <emscripten/em_js.h>
// clang-format on

#include <charconv>
#include <cstring>
#include <utility>

// Entries live under "precinct:" + key so other users of the page's storage (the ad service)
// keep theirs; each value starts with a type marker so types survive: "i:" and "f:" numbers,
// "s:" text, and "b:" for strings that are not text (a zero byte, bytes that are not UTF-8),
// one character per byte from U+0000 to U+00FF, so every string comes back byte for byte.
// Every call catches: storage can be missing (private windows, workers) or full.

// Copies our entries, prefix removed, as bytes into a list that the two calls below read from.
// A "b:" value holding a character beyond U+00FF (edited by hand) becomes "?:", which the
// reader skips.
// JavaScript, not C++: the formatter would break its operators.
// clang-format off
EM_JS(int, precinct_store_snapshot, (), {
    var utf8 = new TextEncoder();
    var bytesOf = function(value) {
        if (!value.startsWith("b:")) return utf8.encode(value);
        var bytes = new Uint8Array(value.length);
        bytes[0] = 98; /* b */
        bytes[1] = 58; /* : */
        for (var i = 2; i < value.length; i++) {
            var code = value.charCodeAt(i);
            if (code > 255) return utf8.encode("?:");
            bytes[i] = code;
        }
        return bytes;
    };
    var entries = [];
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var name = localStorage.key(i);
            if (name !== null && name.startsWith("precinct:")) {
                entries.push([utf8.encode(name.substring(9)), bytesOf(localStorage.getItem(name))]);
            }
        }
    } catch (e) {
    }
    Module.precinctStoreSnapshot = entries;
    return entries.length;
});

// Bytes of part 0 (key) or 1 (value) of snapshot entry i.
EM_JS(int, precinct_store_snapshot_size, (int entry, int part), {
    return Module.precinctStoreSnapshot[entry][part].length;
});

EM_JS(void, precinct_store_snapshot_copy, (int entry, int part, char* out), {
    HEAPU8.set(Module.precinctStoreSnapshot[entry][part], out);
});

// `bytes`: the value is `size` bytes to keep one per character; otherwise it is UTF-8 text.
// 0 when the browser refused it (over its quota, or no storage).
EM_JS(int, precinct_store_set, (const char* key, const char* value, int size, int bytes), {
    var text;
    if (bytes) {
        var parts = [];
        for (var at = 0; at < size; at += 8192) {
            parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(value + at, value + Math.min(size, at + 8192))));
        }
        text = parts.join("");
    } else {
        text = UTF8ToString(value, size);
    }
    try {
        localStorage.setItem("precinct:" + UTF8ToString(key), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, precinct_store_remove, (const char* key), {
    try {
        localStorage.removeItem("precinct:" + UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, precinct_store_remove_all, (), {
    try {
        var names = [];
        for (var i = 0; i < localStorage.length; i++) {
            var name = localStorage.key(i);
            if (name !== null && name.startsWith("precinct:")) names.push(name);
        }
        names.forEach(function(name) { localStorage.removeItem(name); });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {
namespace {

std::string snapshotText(int entry, int part) {
    std::string text(static_cast<size_t>(precinct_store_snapshot_size(entry, part)), '\0');
    precinct_store_snapshot_copy(entry, part, text.data());
    return text;
}

// Well-formed UTF-8 without a zero byte: what the browser's text keeps exactly (no overlong
// forms, no surrogates, nothing beyond U+10FFFF).
bool plainText(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        if (c == 0) return false;
        if (c < 0x80) {
            ++p;
            continue;
        }
        const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (more < 0 || c > 0xF4 || end - p <= more) return false;
        unsigned point = c & (0x3F >> more);
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            point = (point << 6) | (p[i] & 0x3F);
        }
        const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (point < least[more] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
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
    const std::string& text = std::get<std::string>(value);
    return (plainText(text) ? "s:" : "b:") + text;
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
        case 'b': return std::string(payload);
        default: return std::nullopt;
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

    // Refused (over the quota): the page keeps the value for this visit and the log says
    // which key will not come back after a reload.
    WriteResult write(const std::string& key, const StoreValue& value) override {
        const std::string text = encode(value);
        const bool bytes = text[0] == 'b';
        if (precinct_store_set(key.c_str(), text.data(), int(text.size()), bytes)) return WriteResult::Saved;
        logOnce("store: localStorage is full or unavailable; '" + key + "' was not saved");
        return WriteResult::Failed;
    }

    WriteResult erase(const std::string& key) override {
        return precinct_store_remove(key.c_str()) ? WriteResult::Saved : WriteResult::Failed;
    }
    WriteResult eraseAll() override { return precinct_store_remove_all() ? WriteResult::Saved : WriteResult::Failed; }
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
