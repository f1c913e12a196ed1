/*
 * Checks a road network, finds where a point meets its roads and plans the shortest way between
 * two such places. A caller gets stops for two points from stops() and passes one of each to
 * between(), which searches a graph built afresh for that call. Distances are measured on the
 * ground plane, so height does not affect which road is nearest or which way is shorter.
 */
#include "engine/media/RoadGraph.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/media/NavTarget.h"

namespace engine {
namespace {

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The point of segment ab nearest p, on the ground.
glm::vec3 nearestOn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec2 ab(b.x - a.x, b.z - a.z);
    const float length2 = glm::dot(ab, ab);
    // For a road from x 0 to x 10 and a point at x 4, t is 40 / 100 = 0.4; a point at x 14 gives
    // 1.4, held to 1, the road's end. A road whose ends coincide on the ground has length2 0 and
    // uses its first end, which avoids dividing by zero.
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(glm::vec2(p.x - a.x, p.z - a.z), ab) / length2, 0.0f, 1.0f) : 0.0f;
    // The height is interpolated along with x and z, so the result lies on a sloping road.
    return a + (b - a) * t;
}

}  // namespace

void RoadGraph::describe(Describe<RoadGraph>& d) {
    ENGINE_FIELD(d, junctions);
    ENGINE_FIELD(d, roads);
    ENGINE_FIELD(d, width);
}

std::string RoadGraph::fieldsFault() const {
    // The pair check further down relies on this one: with an even count, entries 2k and 2k + 1
    // are the two ends of road k.
    if (roads.size() % 2 != 0) return "roads: " + std::to_string(roads.size()) + " junction numbers, not pairs";
    for (size_t i = 0; i < roads.size(); ++i)
        if (roads[i] < 0 || size_t(roads[i]) >= junctions.size())
            return "roads: entry " + std::to_string(i) + " names junction " + std::to_string(roads[i]) + " of " +
                   std::to_string(junctions.size());
    for (size_t i = 0; i + 1 < roads.size(); i += 2)
        if (roads[i] == roads[i + 1])
            return "roads: road " + std::to_string(i / 2) + " joins junction " + std::to_string(roads[i]) +
                   " to itself";
    if (!(width > 0.0f)) return "width: must be above 0";
    return {};
}

void RoadGraph::onEnable() { world().system<NavTargets>().add(*this); }
void RoadGraph::onDisable() { world().system<NavTargets>().remove(*this); }

// A binding may have changed the lists since they were checked at load: a road naming a
// junction that is not there is left out.
bool RoadGraph::usable(size_t road) const {
    const size_t a = road * 2;
    return a + 1 < roads.size() && roads[a] >= 0 && roads[a + 1] >= 0 && size_t(roads[a]) < junctions.size() &&
           size_t(roads[a + 1]) < junctions.size();
}

// The indices are not checked here, so callers must have asked usable(road) first.
glm::vec3 RoadGraph::end(size_t road, int side) const { return junctions[size_t(roads[road * 2 + size_t(side)])]; }

std::vector<RoadGraph::Stop> RoadGraph::stops(const glm::vec3& point) const {
    std::vector<Stop> out;
    for (size_t r = 0; r < roads.size() / 2; ++r) {
        if (!usable(r)) continue;
        const glm::vec3 at = nearestOn(end(r, 0), end(r, 1), point);
        out.push_back({at, r, flatDistance(at, point)});
    }
    // The stable sort keeps equally near roads in their order in the list, so ties come out the
    // same on each call.
    std::stable_sort(out.begin(), out.end(), [](const Stop& a, const Stop& b) { return a.distance < b.distance; });
    return out;
}

// Dijkstra over the junctions and the two stops, which split the roads they lie on; small
// enough (a city's few dozen junctions) to scan for the nearest open node each round.
std::vector<glm::vec3> RoadGraph::between(const Stop& from, const Stop& to) const {
    // A stop may hold a road number from before the lists changed; the answer is then a straight
    // line between the two points.
    if (!usable(from.road) || !usable(to.road)) return {from.point, to.point};
    const size_t n = junctions.size();
    // The stops are numbered after the junctions, and n + 2 stands for "no node". With 4
    // junctions, start is 4, goal is 5 and 6 means none.
    const size_t start = n, goal = n + 1;
    const auto place = [&](size_t node) {
        return node == start ? from.point : node == goal ? to.point : junctions[node];
    };
    struct Link {
        size_t a, b;
    };
    std::vector<Link> links;
    for (size_t r = 0; r < roads.size() / 2; ++r) {
        if (!usable(r)) continue;
        const size_t a = size_t(roads[r * 2]), b = size_t(roads[r * 2 + 1]);
        // A road with a stop on it is replaced by links from the stop to both ends: a stop 3 units
        // along a road of 10 gives links of 3 and 7.
        const bool split = r == from.road || r == to.road;
        if (!split) links.push_back({a, b});
        if (r == from.road) links.insert(links.end(), {{start, a}, {start, b}});
        if (r == to.road) links.insert(links.end(), {{goal, a}, {goal, b}});
    }
    // With both stops on one road, the direct way between them needs a link of its own, or the
    // route would detour through a junction.
    if (from.road == to.road) links.push_back({start, goal});

    std::vector<float> cost(n + 2, std::numeric_limits<float>::infinity());
    std::vector<size_t> previous(n + 2, n + 2);
    std::vector<bool> done(n + 2, false);
    cost[start] = 0.0f;
    for (;;) {
        size_t at = n + 2;
        for (size_t i = 0; i < n + 2; ++i)
            if (!done[i] && cost[i] < std::numeric_limits<float>::infinity() && (at == n + 2 || cost[i] < cost[at]))
                at = i;
        // The search ends when no reachable node is left open, or when the goal is the nearest
        // open one and its cost can no longer drop.
        if (at == n + 2 || at == goal) break;
        done[at] = true;
        for (const Link& l : links) {
            if (l.a != at && l.b != at) continue;
            const size_t other = l.a == at ? l.b : l.a;
            const float through = cost[at] + flatDistance(place(at), place(other));
            if (through < cost[other]) {
                cost[other] = through;
                previous[other] = at;
            }
        }
    }
    if (previous[goal] == n + 2) return {from.point, to.point};  // the roads do not join up
    std::vector<glm::vec3> out;
    // The walk back ends at the start: its cost of 0 cannot be lowered, so its previous entry is
    // still n + 2.
    for (size_t node = goal; node != n + 2; node = previous[node]) out.push_back(place(node));
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine
