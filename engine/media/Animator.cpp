/*
 * Keeps named bool parameters and the game time of their last real change. setBool() checks the
 * name against the declared list, stores the value and restarts the clock that secondsInState()
 * reads; enabling resets both.
 */
#include "engine/media/Animator.h"

#include <algorithm>

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool Animator::declared(const std::string& name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

void Animator::setBool(const std::string& name, bool value) {
    if (!declared(name)) {
        checked::gap(*this, "bool parameter '" + name + "'");
        return;
    }
    // A parameter not set before is created as false here, so setting it to false counts as no
    // change and leaves the clock running.
    bool& current = values_[name];
    if (current == value) return;
    current = value;
    stateSince_ = world().time();
}

bool Animator::getBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

double Animator::secondsInState() const { return world().time() - stateSince_; }

void Animator::onEnable() {
    values_.clear();
    stateSince_ = world().time();
}

void Animator::describe(Describe<Animator>& d) {
    ENGINE_FIELD(d, controller);
    ENGINE_FIELD(d, parameters);
    d.method("SetTrue", &Animator::setTrue);
    d.method("SetFalse", &Animator::setFalse);
}

}  // namespace engine
