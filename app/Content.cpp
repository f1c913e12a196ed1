/*
 * Holds what the commands share about the content: the default folder, fixed at build time if the
 * macro is defined, the type registration and the check of level numbers.
 */
#include "app/Content.h"

#include "engine/host/EngineTypes.h"
#include "game/GameTypes.h"

std::string defaultContentDir() {
#ifdef PRECINCT_CONTENT_DIR
    return PRECINCT_CONTENT_DIR;
#else
    return "content";
#endif
}

void registerAllTypes() {
    engine::registerEngineTypes();
    game::registerGameTypes();
}

std::string checkLevel(int level) {
    if (level >= kFirstLevel && level <= kLastLevel) return {};
    return "level " + std::to_string(level) + " has no root in the gameplay scene (levels run from " +
           std::to_string(kFirstLevel) + " to " + std::to_string(kLastLevel) + ")";
}
