// Every engine and game type is known before any test runs, so scene files and templates
// in one test never depend on which other tests ran first.
#include "engine/host/EngineTypes.h"
#include "game/GameTypes.h"

namespace {
const bool registered = [] {
    engine::registerEngineTypes();
    game::registerGameTypes();
    return true;
}();
}  // namespace
