#include "app/StoreOption.h"

#include <filesystem>

#include "engine/core/RegularFile.h"
#include "engine/store/SqliteBackend.h"

std::string readStorePath(const std::string& text, std::optional<std::string>& out) {
    out = text;
    std::error_code ec;
    if (text.empty() || !std::filesystem::exists(text, ec)) return {};
    const std::string kind = engine::notARegularFile(text);
    return kind.empty() ? std::string() : "'" + text + "' is " + kind;
}

std::function<std::unique_ptr<engine::Store>()> storeAt(const std::string& path) {
    if (path.empty()) return {};
    return [path] { return std::make_unique<engine::Store>(engine::makeSqliteBackend(path)); };
}
