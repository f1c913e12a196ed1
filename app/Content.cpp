#include "app/Content.h"

#include "engine/host/Host.h"

std::string defaultContentDir() {
#ifdef PRECINCT_CONTENT_DIR
    return PRECINCT_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string checkLevel(const std::string& contentDir, int level) {
    const int last = engine::Host::levelCount(contentDir);
    if (last == 0 || (level >= 1 && level <= last)) return {};
    return "level " + std::to_string(level) + " has no root in the gameplay scene (levels run from 1 to " +
           std::to_string(last) + ")";
}
