#pragma once
// Runs part of a test in a child process that file permissions bind: as root, which may
// write anything, the child gives its rights up and runs as nobody. What the child finds is
// its report, a text the parent compares; a child that dies says so instead.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace engine::test {

inline constexpr uid_t kNobody = 65534;

inline std::string withoutWriteRights(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return "(no pipe)";
    const pid_t child = fork();
    if (child < 0) return "(no child)";
    if (child == 0) {
        close(report[0]);
        const bool asNobody =
            geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                               setresuid(kNobody, kNobody, kNobody) == 0);
        const std::string found = asNobody ? body() : "(could not give up root)";
        const bool sent = write(report[1], found.data(), found.size()) == ssize_t(found.size());
        _exit(sent ? 0 : 1);
    }
    close(report[1]);
    std::string found;
    char piece[4096];
    for (ssize_t n; (n = read(report[0], piece, sizeof piece)) > 0;) found.append(piece, size_t(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(the child died: status " + std::to_string(status) + ")";
    return found;
}

}  // namespace engine::test
