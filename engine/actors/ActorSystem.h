#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

class Actor;

// Moves the walking player, vehicles, path movers and spinning parts each physics step,
// before contacts are computed, then places the follow cameras behind what moved.
class ActorSystem : public System {
public:
    // Within a step every vehicle moves before every walker, and so on; cameras go last.
    enum class Phase { Vehicle, Walker, Mover, Spin, Camera, Count };

    explicit ActorSystem(World&) {}

    void physicsStep(float delta) override;
    int order() const override { return 50; }

    void join(Actor& actor);
    void leave(Actor& actor);
    // A walking player is active and enabled: the keys are its own.
    bool walking() const { return !actors_[size_t(Phase::Walker)].empty(); }

private:
    std::array<std::vector<Actor*>, size_t(Phase::Count)> actors_;
};

// A component the actor system steps while it is active and enabled, in game time. A step
// moves objects and never changes a collider's fields: every step runs under one collider
// freeze, so the queries of all the actors compare each collider's fields once.
class Actor : public Component {
public:
    virtual ActorSystem::Phase phase() const = 0;
    virtual void step(float delta) = 0;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
