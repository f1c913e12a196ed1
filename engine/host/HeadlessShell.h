#pragma once
#include <cstdint>

#include "engine/host/Host.h"
#include "engine/host/ScriptPlayer.h"

namespace engine {

// Each request of the last frame as a log line.
void logRequests(Host& host);

// The shell with no screen: logs each request of the last frame and answers at once:
// videos end, adverts close, a rewarded video is shown and watched to its end.
void answerRequests(Host& host);

// Runs `frames` fixed steps. Before each (and once after the last) the script's due lines
// go in; after each the requests are logged, and answered unless the script carries the
// outcomes itself.
void runHeadless(Host& host, ScriptPlayer& player, uint64_t frames);

}  // namespace engine
