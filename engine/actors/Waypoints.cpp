/*
 * Both functions prefer the path object over the point list, so an index checked against size()
 * fits at().
 */
#include "engine/actors/Waypoints.h"

#include "engine/core/GameObject.h"

namespace engine {

size_t Waypoints::size() const {
    if (path) return path->childCount();
    return points ? points->size() : 0;
}

glm::vec3 Waypoints::at(size_t index) const { return path ? path->child(index)->position() : (*points)[index]; }

}  // namespace engine
