#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/actors/ActorSystem.h"

namespace engine {

// Moves its object along waypoints at a constant speed, facing where it goes. The route is
// the children of `path` in order or, without a path, `points` (world positions). It heads
// first for waypoint 0 from wherever the object stands. It moves the transform itself, as
// a kinematic body's owner does, so a rigid body on the object does not hold it, kinematic
// or not: pause() is what stops it.
class PathMover : public Actor {
public:
    ENGINE_TYPE(PathMover)

    Ref<GameObject> path;
    std::vector<glm::vec3> points;
    float speed = 5.0f;  // m/s
    bool loop = true;    // after the last waypoint, head for the first again
    bool paused = false;

    static void describe(Describe<PathMover>& d);
    ActorSystem::Phase phase() const override { return ActorSystem::Phase::Mover; }
    void step(float delta) override;

    void pause() { paused = true; }
    void resume() { paused = false; }
    // Reached the last waypoint of a route that does not loop.
    bool finished() const { return finished_; }
    size_t nextWaypoint() const { return next_; }

private:
    // On to the next waypoint; false once a route that does not loop is done.
    bool advance(size_t count);

    size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace engine
