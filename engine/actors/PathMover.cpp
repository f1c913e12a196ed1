/*
 * Carries an object along its route by spending a distance budget, speed * delta, on as many
 * waypoints as it covers in the step. step() writes the position once, after the loop, then turns
 * the object towards the last leg it moved on. advance() picks the next target and sets finished_,
 * after which step() returns at once.
 */
#include "engine/actors/PathMover.h"

#include "engine/actors/Heading.h"
#include "engine/actors/Waypoints.h"
#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"

namespace engine {

void PathMover::describe(Describe<PathMover>& d) {
    ENGINE_FIELD(d, path);
    ENGINE_FIELD(d, points);
    ENGINE_FIELD(d, speed);
    ENGINE_FIELD(d, loop);
    ENGINE_FIELD(d, paused);
    ENGINE_METHOD(d, pause);
    ENGINE_METHOD(d, resume);
}

void PathMover::step(float delta) {
    if (paused || finished_) return;
    const Waypoints route{path.get(), &points};
    const size_t count = route.size();
    if (count == 0) {
        checked::gap(*this, "waypoints");
        return;
    }
    if (next_ >= count) next_ = 0;  // the path lost children since the last step

    glm::vec3 position = gameObject().position();
    glm::vec3 heading(0.0f);
    float left = speed * delta;
    // Each waypoint is passed at most once a step, so a route without length cannot hang.
    for (size_t passed = 0; left > 0.0f && passed <= count; ++passed) {
        const glm::vec3 to = route.at(next_) - position;
        const float distance = glm::length(to);
        // A leg of almost no length keeps the earlier heading, so standing on a waypoint does not
        // turn the object.
        if (distance > 1e-6f) heading = to;
        // left is above zero here, so the division never meets a zero distance: left 2 and
        // distance 8 move it a quarter of `to`.
        if (distance > left) {
            position += to * (left / distance);
            break;
        }
        position = route.at(next_);
        left -= distance;
        if (!advance(count)) break;
    }
    gameObject().setPosition(position);
    faceDirection(gameObject(), heading);
}

bool PathMover::advance(size_t count) {
    if (next_ + 1 < count) ++next_;
    else if (loop) next_ = 0;
    else finished_ = true;
    return !finished_;
}

}  // namespace engine
