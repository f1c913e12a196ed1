/*
 * Puts the clock's prefix before a message and hands the line to the installed sink, or to
 * standard error when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {
// A function-local static exists from its first use, so logging works even during static
// initialisation.
LogSink& sink() {
    static LogSink s;
    return s;
}
std::function<std::string()>& clock() {
    static std::function<std::string()> c;
    return c;
}
}  // namespace

void log(std::string_view message) {
    std::string line;
    if (clock()) line = clock()();
    line.append(message);
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void logAlert(std::string_view message) {
    log(message);
    // Without a sink, log() has already written to standard error. The explicit length is needed
    // because a string_view need not end in a null.
    if (sink()) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

void setLogSink(LogSink s) { sink() = std::move(s); }
void setLogClock(std::function<std::string()> prefix) { clock() = std::move(prefix); }

namespace {
std::unordered_set<std::string>& seen() {
    static std::unordered_set<std::string> s;
    return s;
}
}  // namespace

void logOnce(std::string_view message) {
    if (seen().emplace(message).second) log(message);
}

void resetLogOnce() { seen().clear(); }

}  // namespace engine
