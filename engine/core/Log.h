#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One log for the whole process. Lines carry the game time and frame of the world that is
// running, so a headless run can be read (and replayed) step by step.
using LogSink = std::function<void(const std::string& line)>;

void log(std::string_view message);
// Replaces where lines go; an empty sink restores the default (standard error).
void setLogSink(LogSink sink);
// Where the prefix comes from; set by the running world.
void setLogClock(std::function<std::string()> prefix);

// For what the player must hear of even when the log is muted or goes elsewhere (saved
// progress moved aside): the log line, and the same on standard error.
void logAlert(std::string_view message);

// Logs a message only the first time this exact text is seen; for content faults that
// would otherwise repeat every frame.
void logOnce(std::string_view message);
// Forgets what logOnce has seen; each new world starts afresh, so a run (or a test) reports
// its own faults whatever ran before it.
void resetLogOnce();

}  // namespace engine
