#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Files that a player or the content names are read only when they are regular files: a
// FIFO or a device can block for ever or never end, and a folder reads as empty.

// "" when `path` is a regular file (links followed); else what it is instead, for a message:
// "no such file", "a folder", "a link to nothing", ...
std::string notARegularFile(const std::filesystem::path& path);

// The whole of a regular file of at most `limit` bytes; false with `problem` set otherwise.
bool readRegularFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& out, std::string& problem);

}  // namespace engine
