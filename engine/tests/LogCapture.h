#pragma once
// The log lines written while a test runs, for the engine's tests and the game's alike. The
// capture takes the log over for as long as it lives and gives it back to standard error at
// the end. A running world starts each line with "<game time> <frame> "; the capture keeps
// the message alone unless asked to keep that prefix too.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class LogCapture {
public:
    enum class Clock { Dropped, Kept };

    explicit LogCapture(Clock clock = Clock::Dropped) {
        setLogSink([this, clock](const std::string& line) {
            logLines.push_back(clock == Clock::Kept ? line : withoutClock(line));
        });
    }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> logLines;

    bool logged(const std::string& line) const { return loggedCount(line) > 0; }
    int loggedCount(const std::string& line) const { return int(std::count(logLines.begin(), logLines.end(), line)); }
    // How many lines hold `text` somewhere.
    int loggedContaining(const std::string& text) const {
        return int(std::count_if(logLines.begin(), logLines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The lines logged since `from` lines had been.
    std::vector<std::string> logSince(size_t from) const {
        return {logLines.begin() + long(std::min(from, logLines.size())), logLines.end()};
    }

    // The message after a world's "<seconds>.<millis> <frame> " prefix; a line without one
    // (no world running) as it is.
    static std::string withoutClock(const std::string& line) {
        size_t i = digits(line, 0);
        if (i == 0 || i >= line.size() || line[i] != '.') return line;
        const size_t millis = digits(line, i + 1);
        if (millis != i + 4 || millis >= line.size() || line[millis] != ' ') return line;
        const size_t frame = digits(line, millis + 1);
        if (frame == millis + 1 || frame >= line.size() || line[frame] != ' ') return line;
        return line.substr(frame + 1);
    }

private:
    // The end of the run of digits that starts at `from`.
    static size_t digits(const std::string& s, size_t from) {
        while (from < s.size() && std::isdigit(static_cast<unsigned char>(s[from]))) ++from;
        return from;
    }
};

// Drops every line while it lives: for long runs whose log no test reads.
class QuietLog {
public:
    QuietLog() {
        setLogSink([](const std::string&) {});
    }
    ~QuietLog() { setLogSink({}); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace engine::test
