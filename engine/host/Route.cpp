#include "engine/host/Route.h"

#include <cmath>
#include <limits>

#include "engine/actors/StaticSolids.h"
#include "engine/core/World.h"
#include "engine/media/NavTarget.h"
#include "engine/media/RoadGraph.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Closer than this a walker is shown the goal straight ahead whatever stands between: the
// last metres to a door, a stove or a car on the other side of a wall. A car is shown the
// straight way only while it is open: through a corner it would meet the kerb and the wall.
constexpr float kNearMetres = 12.0f;
// Farther than this off the route, the player has left it and it is planned again.
constexpr float kLeaveDrivingMetres = 9.0f;
constexpr float kLeaveWalkingMetres = 4.0f;
// A goal that moved this far from the route's end gets a new route.
constexpr float kGoalMovedMetres = 6.0f;
// A turn this near counts as taken: the arrow shows the one after it.
constexpr float kTurnDrivingMetres = 7.0f;
constexpr float kTurnWalkingMetres = 2.0f;
// A straight way must be open this wide (a car's width and a little) at this height.
constexpr float kOpenHalfWidth = 1.2f;
constexpr float kSightHeight = 1.0f;
// Corners that turn less than this are no turn: the route goes straight through them.
const float kStraightCos = std::cos(glm::radians(15.0f));

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(flat(a) - flat(b)); }

bool within(const std::string& path, const std::string& root) {
    return !root.empty() && path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

// Something fixed stands on the way from a to b, across the width a car needs.
bool blocked(PhysicsWorld& physics, glm::vec3 a, glm::vec3 b) {
    a.y = b.y = kSightHeight;
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    if (length < 1e-3f) return false;
    const glm::vec3 ahead = along / length;
    const glm::vec3 side = glm::vec3(-ahead.z, 0.0f, ahead.x) * kOpenHalfWidth;
    for (float s : {0.0f, -1.0f, 1.0f})
        for (const RaycastHit& hit : physics.raycastAll(a + side * s, ahead, length, kAllLayers, false))
            if (staticSolid(*hit.collider)) return true;
    return false;
}

// The nearest stop on the roads with an open way to or from `point`; the nearest of all
// when none has.
RoadGraph::Stop stopFor(const RoadGraph& roads, PhysicsWorld& physics, const glm::vec3& point) {
    const std::vector<RoadGraph::Stop> stops = roads.stops(point);
    for (const RoadGraph::Stop& s : stops)
        if (!blocked(physics, point, s.point)) return s;
    return stops.front();
}

// Drops points that repeat the one before and corners that hardly turn.
std::vector<glm::vec3> simplified(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> out;
    for (const glm::vec3& p : points) {
        if (!out.empty() && flatDistance(out.back(), p) < 0.5f) continue;
        if (out.size() >= 2) {
            const glm::vec2 in = glm::normalize(flat(out.back()) - flat(out[out.size() - 2]));
            const glm::vec2 on = flat(p) - flat(out.back());
            if (glm::length(on) > 1e-3f && glm::dot(in, glm::normalize(on)) > kStraightCos) out.pop_back();
        }
        out.push_back(p);
    }
    if (out.size() < 2) out = {points.front(), points.back()};
    return out;
}

// Distance from p to the segment ab on the ground.
float offSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 ab = flat(b) - flat(a);
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(flat(p) - flat(a), ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(flat(p) - (flat(a) + ab * t));
}

}  // namespace

const Snapshot::Target* nextGoal(const Snapshot& snapshot) {
    const Snapshot::Focus& focus = snapshot.focus;
    if (!focus.present) return nullptr;
    bool somewhereToWalk = false;
    for (const Snapshot::Target& t : snapshot.targets)
        if (!within(t.path, focus.path) && t.health < 0.0f) somewhereToWalk = true;
    const Snapshot::Target* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Snapshot::Target& t : snapshot.targets) {
        if (within(t.path, focus.path)) continue;
        if (!focus.vehicle && somewhereToWalk && t.health >= 0.0f) continue;
        const float d = flatDistance(t.position, focus.position);
        if (best && (t.priority < best->priority || (t.priority == best->priority && d >= bestDistance))) continue;
        best = &t;
        bestDistance = d;
    }
    return best;
}

void RoutePlanner::update(World& world, const Snapshot& snapshot) {
    const Snapshot::Target* goal = nextGoal(snapshot);
    if (!goal) {
        if (route_.present) ++route_.version;
        route_.present = false;
        route_.goal.clear();
        route_.points.clear();
        return;
    }
    if (stale(world.system<PhysicsWorld>(), snapshot, *goal)) plan(world, snapshot, *goal);
    route_.goalPosition = goal->position;
    follow(snapshot.focus);
}

bool RoutePlanner::stale(PhysicsWorld& physics, const Snapshot& snapshot, const Snapshot::Target& goal) const {
    if (!route_.present || goal.path != route_.goal || snapshot.focus.path != followed_ ||
        snapshot.focus.vehicle != driving_)
        return true;
    if (flatDistance(goal.position, route_.points.back()) > kGoalMovedMetres) return true;
    // A goal that drove round a corner: the straight way to it is shut now.
    if (straight_ && driving_ && blocked(physics, snapshot.focus.position, goal.position)) return true;
    float off = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < route_.points.size(); ++i)
        off = std::min(off, offSegment(snapshot.focus.position, route_.points[i], route_.points[i + 1]));
    return off > (driving_ ? kLeaveDrivingMetres : kLeaveWalkingMetres);
}

void RoutePlanner::plan(World& world, const Snapshot& snapshot, const Snapshot::Target& goal) {
    const glm::vec3 from = snapshot.focus.position;
    const glm::vec3 to = goal.position;
    std::vector<glm::vec3> points = {from, to};
    const RoadGraph* roads = world.system<NavTargets>().roads();
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    const bool near = !snapshot.focus.vehicle && flatDistance(from, to) <= kNearMetres;
    straight_ = !roads || roads->stops(from).empty() || near || !blocked(physics, from, to);
    if (!straight_) {
        // Onto the roads where the way to them is open, along them, and off them to the goal.
        // A player or goal already on a road starts or ends the route where it is.
        const RoadGraph::Stop on = stopFor(*roads, physics, from);
        const RoadGraph::Stop off = stopFor(*roads, physics, to);
        const std::vector<glm::vec3> way = roads->between(on, off);
        const float onRoad = roads->width / 2.0f;
        points = {from};
        points.insert(points.end(), way.begin() + (on.distance < onRoad ? 1 : 0),
                      way.end() - (off.distance < onRoad ? 1 : 0));
        points.push_back(to);
    }
    route_.present = true;
    ++route_.version;
    route_.goal = goal.path;
    route_.points = simplified(points);
    route_.next = 1;
    followed_ = snapshot.focus.path;
    driving_ = snapshot.focus.vehicle;
}

// The next point is the end of the nearest leg; a turn close enough counts as taken.
void RoutePlanner::follow(const Snapshot::Focus& focus) {
    const std::vector<glm::vec3>& p = route_.points;
    size_t leg = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const float d = offSegment(focus.position, p[i], p[i + 1]);
        if (d <= nearest) {
            nearest = d;
            leg = i;
        }
    }
    size_t next = leg + 1;
    const float reach = driving_ ? kTurnDrivingMetres : kTurnWalkingMetres;
    if (next + 1 < p.size() && flatDistance(focus.position, p[next]) < reach) ++next;
    route_.next = next;
    route_.aim = next + 1 == p.size() ? route_.goalPosition : p[next];
    route_.remaining = flatDistance(focus.position, route_.aim);
    for (size_t i = next; i + 1 < p.size(); ++i)
        route_.remaining += flatDistance(p[i], i + 2 == p.size() ? route_.goalPosition : p[i + 1]);
}

}  // namespace engine
