#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/host/Snapshot.h"

namespace engine {

class PhysicsWorld;
class World;

// The way the shells show to the player's next goal: the goal the arrow and the map's dot
// follow, and a route to it along the roads (engine/media/RoadGraph.h), which the arrow
// follows turn by turn.
struct Route {
    bool present = false;  // false: no player followed, or nowhere to go
    // Changes whenever the goal or the points do (a new plan), not as the player goes along.
    uint64_t version = 0;
    std::string goal;              // the path of the goal's object, one of the snapshot's targets
    glm::vec3 goalPosition{0.0f};  // where the goal is now
    // From where the player was when it was planned to the goal. Two points: straight there
    // (near, in plain sight, or with no roads to follow).
    std::vector<glm::vec3> points;
    // Where the player is along it, from this frame's focus.
    size_t next = 0;         // the point headed for: the next turn, or the goal
    glm::vec3 aim{0.0f};     // that point (the goal where it is now, once it is the last)
    float remaining = 0.0f;  // metres along the route to the goal
};

// The goal of the player's next step among the snapshot's targets: the live target of highest
// priority nearest the followed player. What the followed object carries (the door of the car
// being driven) is no goal, and on foot a target to ram or shoot waits for the car while there
// is anything else to go to. Null without a followed player or a target.
const Snapshot::Target* nextGoal(const Snapshot& snapshot);

// Keeps the route to the next goal: plans it anew when the goal changes or moves off its end,
// when the player leaves the route or another object is followed, and follows the player
// along it every frame.
class RoutePlanner {
public:
    void update(World& world, const Snapshot& snapshot);
    const Route& route() const { return route_; }

private:
    bool stale(PhysicsWorld& physics, const Snapshot& snapshot, const Snapshot::Target& goal) const;
    void plan(World& world, const Snapshot& snapshot, const Snapshot::Target& goal);
    void follow(const Snapshot::Focus& focus);

    Route route_;
    std::string followed_;  // the focus path the route was planned from
    bool driving_ = false;
    bool straight_ = false;  // planned straight to the goal, not along the roads
};

}  // namespace engine
