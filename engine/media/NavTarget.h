#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

class NavTarget;
class RoadGraph;

// Every live navigation target of the world and its road graph, for the shells' goal arrow,
// route and map.
class NavTargets : public System {
public:
    explicit NavTargets(World&) {}
    void add(NavTarget& t);
    void remove(NavTarget& t);
    const std::vector<NavTarget*>& all() const { return targets_; }

    void add(RoadGraph& g);
    void remove(RoadGraph& g);
    // The road graph enabled first of those enabled now; null when there is none.
    const RoadGraph* roads() const { return roads_.empty() ? nullptr : roads_.front(); }

private:
    std::vector<NavTarget*> targets_;
    std::vector<RoadGraph*> roads_;
};

// A place the player may be sent to: the shells point their goal arrow at the live target
// of highest priority nearest the player, and mark it on the map. It stands at its object's
// collider (the volume to reach) or its object. It is live while active and enabled, while
// that collider (if any) is enabled, until a collider tagged `reachTag` has entered it (when
// set), and while every bar in `bars` is shown with health left. A bar is an object whose
// local x scale is the health left; the target's health is the lowest share of what each bar
// held when the target was first enabled.
class NavTarget : public Behaviour {
public:
    ENGINE_TYPE(NavTarget)
    static void describe(Describe<NavTarget>& d);

    int32_t priority = 0;
    std::string reachTag;
    std::vector<Ref<GameObject>> bars;

    bool live() const;
    glm::vec3 where() const;
    // 0..1, or -1 without bars.
    float health() const;

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool reached_ = false;
    std::vector<float> full_;
};

}  // namespace engine
