#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Registry.h"

namespace engine {

// A field that a scene file gives as one of a few names ("box", "point", ...), so a typo
// fails at load instead of drawing nothing.
template <class E, size_t N>
struct EnumFieldTraits {
    static constexpr ArgKind arg = ArgKind::None;
    using Names = std::array<std::pair<E, const char*>, N>;

    static bool read(const Names& names, const nlohmann::json& j, E& out, std::string& e) {
        if (j.is_string()) {
            const std::string& text = j.get_ref<const std::string&>();
            for (const auto& [value, name] : names) {
                if (text == name) {
                    out = value;
                    return true;
                }
            }
        }
        e = "expected one of";
        for (const auto& entry : names) e += std::string(" \"") + entry.second + "\"";
        return false;
    }
    static nlohmann::json write(const Names& names, E v) {
        for (const auto& [value, name] : names)
            if (value == v) return name;
        return nullptr;
    }
};

}  // namespace engine
