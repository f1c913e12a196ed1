#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The roads of a scene as its content lays them out: junctions on the ground (world
// positions, whatever the object's own place) and straight roads between pairs of them, each
// driven both ways. The host plans the shells' route to a goal over it (engine/host/Route.h).
// While active and enabled it is the world's road graph (NavTargets::roads()).
class RoadGraph : public Component {
public:
    ENGINE_TYPE(RoadGraph)
    static void describe(Describe<RoadGraph>& d);

    std::vector<glm::vec3> junctions;
    std::vector<int32_t> roads;  // junction numbers, two per road
    float width = 12.0f;         // of every road, kerb to kerb

    // Where a point meets one road: the road's nearest point to it.
    struct Stop {
        glm::vec3 point{0.0f};
        size_t road = 0;  // the pair's number in `roads`
        float distance = 0.0f;
    };
    // Each road's nearest point to `point`, nearest first.
    std::vector<Stop> stops(const glm::vec3& point) const;
    // The shortest way along the roads from one stop to another: the stop's points and the
    // junctions passed between them, in order.
    std::vector<glm::vec3> between(const Stop& from, const Stop& to) const;

    std::string fieldsFault() const override;
    void onEnable() override;
    void onDisable() override;

private:
    bool usable(size_t road) const;
    glm::vec3 end(size_t road, int side) const;
};

}  // namespace engine
