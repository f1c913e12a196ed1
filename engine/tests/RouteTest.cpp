// The road graph, the goal of the player's next step, and the route the host plans to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/Route.h"
#include "engine/media/RoadGraph.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

::testing::AssertionResult samePoints(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) same = flatDistance(actual[i], expected[i]) < 1e-3f;
    if (same) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const glm::vec3& p : actual) failure << "(" << p.x << ", " << p.z << ") ";
    return failure;
}

// Roads on a 3 x 3 grid of junctions 100 m apart, x and z from 0 to 200.
struct Town {
    World world;
    RoadGraph* roads = nullptr;

    Town() {
        roads = world.createObject("Roads")->addComponent<RoadGraph>();
        for (float z : {0.0f, 100.0f, 200.0f})
            for (float x : {0.0f, 100.0f, 200.0f}) roads->junctions.push_back({x, 0.0f, z});
        for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < 3; ++i) {
                const int32_t k = j * 3 + i;
                if (i < 2) roads->roads.insert(roads->roads.end(), {k, k + 1});
                if (j < 2) roads->roads.insert(roads->roads.end(), {k, k + 3});
            }
    }
    // A building filling the block between the roads at x and z from `low` to `high`.
    void building(glm::vec2 low, glm::vec2 high) {
        GameObject* o = world.createObject("Building");
        o->setPosition({(low.x + high.x) / 2, 5, (low.y + high.y) / 2});
        o->addComponent<BoxCollider>()->size = {high.x - low.x, 10, high.y - low.y};
    }
};

Snapshot at(glm::vec3 player, bool driving, std::vector<Snapshot::Target> targets) {
    Snapshot s;
    s.focus.present = true;
    s.focus.path = "/Car";
    s.focus.position = player;
    s.focus.vehicle = driving;
    s.targets = std::move(targets);
    return s;
}

Snapshot::Target target(const char* path, glm::vec3 where, int priority = 0, float health = -1.0f) {
    return {path, where, priority, health};
}

TEST(RoadGraph, TheShortestWayAlongTheRoadsBetweenTwoStops) {
    Town town;
    const RoadGraph& g = *town.roads;
    const std::vector<RoadGraph::Stop> stops = g.stops({30, 0, 104});
    ASSERT_EQ(stops.size(), 12u);
    EXPECT_TRUE(samePoints({stops[0].point}, {{30, 0, 100}}));  // nearest first
    EXPECT_FLOAT_EQ(stops[0].distance, 4.0f);
    for (size_t i = 1; i < stops.size(); ++i) EXPECT_LE(stops[i - 1].distance, stops[i].distance);

    struct Case {
        const char* name;
        glm::vec3 from, to;
        std::vector<glm::vec3> way;
    };
    const Case cases[] = {
        {"along one road", {30, 0, 0}, {80, 0, 0}, {{30, 0, 0}, {80, 0, 0}}},
        {"round one corner", {50, 0, 0}, {200, 0, 50}, {{50, 0, 0}, {100, 0, 0}, {200, 0, 0}, {200, 0, 50}}},
        {"across the middle", {0, 0, 150}, {150, 0, 100}, {{0, 0, 150}, {0, 0, 100}, {100, 0, 100}, {150, 0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(samePoints(g.between(g.stops(c.from)[0], g.stops(c.to)[0]), c.way));
    }

    // Roads that do not join up give the straight way; a road a binding broke is left out.
    town.roads->roads = {0, 1, 7, 8};
    EXPECT_TRUE(samePoints(g.between(g.stops({50, 0, 0})[0], g.stops({150, 0, 200})[0]), {{50, 0, 0}, {150, 0, 200}}));
    town.roads->roads = {0, 1, 1, 42};
    EXPECT_EQ(g.stops({0, 0, 0}).size(), 1u);
}

// The arrow and the map follow the next step: the car to take, then the task; never what the
// followed car carries, and on foot not a gangster while there is somewhere to walk.
TEST(NextGoal, IsTheNextStepOfHighestPriorityNearest) {
    struct Case {
        const char* name;
        bool driving;
        std::vector<Snapshot::Target> targets;
        const char* expected;  // empty: none
    };
    const glm::vec3 near(5, 0, 0), far(90, 0, 0);
    const Case cases[] = {
        {"nearest of one priority", false, {target("/Far", far), target("/Near", near)}, "/Near"},
        {"priority beats distance", false, {target("/Near", near), target("/Zone", far, 1)}, "/Zone"},
        {"the door of the car driven", true, {target("/Car/Door", {1, 0, 0}), target("/Home", far)}, "/Home"},
        {"a gangster waits for the car",
         false,
         {target("/Gang", near, 1, 0.5f), target("/Car2/Door", far)},
         "/Car2/Door"},
        {"a gangster when driving", true, {target("/Gang", far, 1, 0.5f), target("/Task", near)}, "/Gang"},
        {"a gangster when nothing else", false, {target("/Gang", far, 1, 0.5f)}, "/Gang"},
        {"only the car's own door", true, {target("/Car/Door", near)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Snapshot s = at({0, 0, 0}, c.driving, c.targets);
        const Snapshot::Target* goal = nextGoal(s);
        EXPECT_EQ(goal ? goal->path : std::string(), c.expected);
    }
    Snapshot cutscene = at({0, 0, 0}, false, {target("/Task", near)});
    cutscene.focus.present = false;
    EXPECT_EQ(nextGoal(cutscene), nullptr);
}

TEST(RoutePlanner, GoesStraightInPlainSightOrNearAndAlongTheRoadsRoundABlock) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        bool block;  // a building between the roads at 0 and 100
        std::vector<glm::vec3> points;
        bool driving = true;
    };
    const Case cases[] = {
        {"in plain sight", {10, 0, 10}, {90, 0, 90}, false, {{10, 0, 10}, {90, 0, 90}}},
        {"walking near, through a wall", {50, 0, -4}, {50, 0, 8}, true, {{50, 0, -4}, {50, 0, 8}}, false},
        {"round the block, from the road",
         {60, 0, -2},
         {50, 0, 102},
         true,
         {{60, 0, -2}, {100, 0, 0}, {100, 0, 100}, {50, 0, 102}}},
        {"off the road onto it and off it again",
         {50, 0, -20},
         {120, 0, 130},
         true,
         {{50, 0, -20}, {50, 0, 0}, {100, 0, 0}, {100, 0, 130}, {120, 0, 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Town town;
        if (c.block) town.building({6, 6}, {94, 94});
        RoutePlanner planner;
        planner.update(town.world, at(c.from, c.driving, {target("/Goal", c.to)}));
        const Route& r = planner.route();
        ASSERT_TRUE(r.present);
        EXPECT_EQ(r.goal, "/Goal");
        EXPECT_TRUE(samePoints(r.points, c.points));
        EXPECT_EQ(r.next, 1u);
    }
}

// Along the route the arrow aims at the next turn and the distance counts down; leaving the
// route, a new goal or a goal that moved off its end plans it anew.
TEST(RoutePlanner, FollowsThePlayerTurnByTurnAndPlansAnewWhenLeft) {
    Town town;
    town.building({6, 6}, {94, 94});
    RoutePlanner planner;
    const Route& r = planner.route();
    const auto drive = [&](glm::vec3 player, glm::vec3 goal = {50, 0, 102}, const char* path = "/Goal") {
        planner.update(town.world, at(player, true, {target(path, goal)}));
    };
    drive({60, 0, -2});
    const uint64_t first = r.version;
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_TRUE(samePoints({r.aim}, {{100, 0, 0}}));
    EXPECT_NEAR(r.remaining, 40.05f + 100 + 50.04f, 0.1f);

    drive({96, 0, -2});  // within reach of the corner: the arrow shows the next one
    EXPECT_EQ(r.version, first);
    EXPECT_EQ(r.next, 2u);
    EXPECT_TRUE(samePoints({r.aim}, {{100, 0, 100}}));
    drive({101, 0, 60});
    EXPECT_EQ(r.next, 2u);
    drive({99, 0, 97});
    EXPECT_EQ(r.next, 3u);
    EXPECT_TRUE(samePoints({r.aim}, {{50, 0, 102}}));
    drive({99, 0, 97}, {55, 0, 102});  // the goal shuffles: the arrow follows it, no new plan
    EXPECT_EQ(r.version, first);
    EXPECT_TRUE(samePoints({r.aim}, {{55, 0, 102}}));

    struct Case {
        const char* name;
        glm::vec3 player, goal;
        const char* path;
    };
    const Case anew[] = {
        {"left the route", {101, 0, 140}, {50, 0, 102}, "/Goal"},
        {"the goal moved off its end", {101, 0, 140}, {50, 0, 140}, "/Goal"},
        {"another goal", {101, 0, 140}, {50, 0, 140}, "/Other"},
    };
    for (const Case& c : anew) {
        SCOPED_TRACE(c.name);
        const uint64_t before = r.version;
        drive(c.player, c.goal, c.path);
        EXPECT_GT(r.version, before);
        EXPECT_TRUE(samePoints({r.points.front()}, {c.player}));
    }
    const uint64_t before = r.version;
    planner.update(town.world, at({0, 0, 0}, true, {}));
    EXPECT_FALSE(r.present);
    EXPECT_GT(r.version, before);
}

// A goal driving ahead in plain sight (an escort to keep up with) is followed straight until it
// turns a corner out of sight, however near: then the way goes round the corner, along the
// roads, not over the pavement into the wall.
TEST(RoutePlanner, FollowsAMovingGoalRoundACornerAlongTheRoads) {
    Town town;
    town.building({6, 6}, {99, 94});
    RoutePlanner planner;
    const Route& r = planner.route();
    const auto drive = [&](glm::vec3 player, glm::vec3 goal) {
        planner.update(town.world, at(player, true, {target("/Zone", goal)}));
    };
    drive({92, 0, 0}, {98, 0, 3});
    EXPECT_EQ(r.points.size(), 2u);
    const uint64_t straight = r.version;
    drive({92, 0, 0}, {100, 0, 8});  // round the corner, 11 m off, behind the building
    EXPECT_GT(r.version, straight);
    EXPECT_TRUE(samePoints(r.points, {{92, 0, 0}, {100, 0, 0}, {100, 0, 8}}));
    EXPECT_TRUE(samePoints({r.aim}, {{100, 0, 0}}));
    const uint64_t round = r.version;
    drive({93, 0, 0}, {100, 0, 9});  // along it: no new plan every frame
    EXPECT_EQ(r.version, round);
}

TEST(RoutePlanner, HasNoRouteWithoutAGoal) {
    Town town;
    RoutePlanner planner;
    const Route& r = planner.route();
    planner.update(town.world, at({0, 0, 0}, true, {target("/Goal", {5, 0, 0})}));
    const uint64_t before = r.version;
    planner.update(town.world, at({0, 0, 0}, true, {}));
    EXPECT_FALSE(r.present);
    EXPECT_GT(r.version, before);
}

}  // namespace
