#include "app/Content.h"

std::string defaultContentDir() {
#ifdef PRECINCT_CONTENT_DIR
    return PRECINCT_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string checkLevel(int level) {
    if (level >= kFirstLevel && level <= kLastLevel) return {};
    return "level " + std::to_string(level) + " has no root in the gameplay scene (levels run from " +
           std::to_string(kFirstLevel) + " to " + std::to_string(kLastLevel) + ")";
}
