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
