/*
 * Connects components to their world: enable changes are passed to it, and a behaviour's sequences
 * and delayed calls go to its scheduler with the behaviour as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Needs an attached component, as object_ is null before that.
World& Component::world() const { return object_->world(); }

// The flag changes before refresh, so the world sees the new state; setting the same value again
// does nothing.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().refresh(*this, false);
}

// An unattached component counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

Behaviour::~Behaviour() = default;

void Behaviour::startSequence(std::string_view name, Sequence sequence) {
    world().scheduler().start(*this, name, std::move(sequence));
}

void Behaviour::stopSequence(std::string_view name) { world().scheduler().stop(*this, name); }

void Behaviour::stopAllSequences() { world().scheduler().stopAll(*this); }

void Behaviour::invoke(std::string_view method, float delaySeconds) {
    world().scheduler().invoke(*this, method, delaySeconds);
}

void Behaviour::cancelInvoke(std::string_view method) { world().scheduler().cancelInvoke(*this, method); }

bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject().world().scheduler().isInvoking(*this, method);
}

}  // namespace engine
