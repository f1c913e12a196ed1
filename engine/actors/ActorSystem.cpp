/*
 * Enabled actors are listed by phase, and each physics step runs the lists in phase order.
 */
#include "engine/actors/ActorSystem.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

void ActorSystem::physicsStep(float delta) {
    const ColliderFreeze sizesHold;
    // Indexed because an actor enabled during a step may grow the list.
    for (auto& phase : actors_)
        for (size_t i = 0; i < phase.size(); ++i) phase[i]->step(delta);
}

void ActorSystem::join(Actor& actor) { actors_[size_t(actor.phase())].push_back(&actor); }

// phase() must answer as it did on joining, or the pointer stays listed.
void ActorSystem::leave(Actor& actor) { std::erase(actors_[size_t(actor.phase())], &actor); }

void Actor::onEnable() { world().system<ActorSystem>().join(*this); }

void Actor::onDisable() { world().system<ActorSystem>().leave(*this); }

}  // namespace engine
