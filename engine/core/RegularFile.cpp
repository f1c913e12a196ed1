/*
 * Tells what a path names and reads a regular file whole, up to a size limit. The kind is checked
 * before the file is opened, and each failure comes back as a short phrase for a message.
 */
#include "engine/core/RegularFile.h"

#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string size(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMiB = 1 << 20;
    // 4194304 gives "4 MiB", 1500000 gives "1500000 bytes".
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string notARegularFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "a folder";
        case fs::file_type::not_found:
            // status() follows links, so a dangling link also reports not_found; symlink_status()
            // looks at the link itself.
            return fs::is_symlink(fs::symlink_status(path, error)) ? "a link to nothing" : "no such file";
        case fs::file_type::fifo: return "a FIFO, not a regular file";
        case fs::file_type::socket: return "a socket, not a regular file";
        case fs::file_type::block:
        case fs::file_type::character: return "a device, not a regular file";
        default: return error ? error.message() : "not a regular file";
    }
}

bool readRegularFile(const fs::path& path, std::uintmax_t limit, std::string& out, std::string& problem) {
    problem = notARegularFile(path);
    if (!problem.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    // In pieces, so a file larger than the limit (or growing while it is read) costs no more.
    out.clear();
    char piece[1 << 16];
    // The last, short piece fails the read yet has bytes to keep: 70000 bytes arrive as 65536 and
    // then 4464.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        out.append(piece, size_t(in.gcount()));
        if (out.size() > limit) {
            problem = "larger than " + size(limit);
            return false;
        }
    }
    // Reaching the end sets eof and fail but not bad, so bad means a real read error.
    if (in.bad()) problem = "cannot be read";
    return problem.empty();
}

}  // namespace engine
