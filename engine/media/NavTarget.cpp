/*
 * Tracks the navigation targets and road graphs that are enabled, and works out for a target
 * whether it still counts, where it stands and how much health it has left. Components register on
 * enable and unregister on disable, and adding one twice has no effect. Health is measured against
 * the bar sizes recorded at the first enable.
 */
#include "engine/media/NavTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

void NavTargets::add(NavTarget& t) {
    if (std::find(targets_.begin(), targets_.end(), &t) == targets_.end()) targets_.push_back(&t);
}

void NavTargets::remove(NavTarget& t) { std::erase(targets_, &t); }

void NavTargets::add(RoadGraph& g) {
    if (std::find(roads_.begin(), roads_.end(), &g) == roads_.end()) roads_.push_back(&g);
}

void NavTargets::remove(RoadGraph& g) { std::erase(roads_, &g); }

void NavTarget::describe(Describe<NavTarget>& d) {
    ENGINE_FIELD(d, priority);
    ENGINE_FIELD(d, reachTag);
    ENGINE_FIELD(d, bars);
}

void NavTarget::onEnable() {
    world().system<NavTargets>().add(*this);
    // Bar sizes are recorded once, so enabling again with a half-drained bar does not make that
    // the new full size. A missing or empty bar is recorded as 1, which keeps the divisor in
    // health() above zero.
    if (!full_.empty()) return;
    for (const Ref<GameObject>& bar : bars)
        full_.push_back(bar && bar->localScale().x > 0.0f ? bar->localScale().x : 1.0f);
}
void NavTarget::onDisable() { world().system<NavTargets>().remove(*this); }

void NavTarget::onTriggerEnter(Collider& other) {
    // Disabling and enabling the target again does not clear this.
    if (!reachTag.empty() && other.gameObject().tag == reachTag) reached_ = true;
}

bool NavTarget::live() const {
    if (reached_ || !isActiveAndEnabled()) return false;
    if (const Collider* volume = gameObject().getComponent<Collider>(); volume && !volume->enabled()) return false;
    for (const Ref<GameObject>& bar : bars)
        if (!bar || !bar->activeInHierarchy() || bar->localScale().x <= 0.0f) return false;
    return true;
}

glm::vec3 NavTarget::where() const {
    const Collider* volume = gameObject().getComponent<Collider>();
    return volume ? volume->worldCenter() : gameObject().position();
}

float NavTarget::health() const {
    if (bars.empty()) return -1.0f;
    float lowest = 1.0f;
    // Bars at 0.5 of 2 and 0.9 of 1 give shares of 0.25 and 0.9, so the result is 0.25. A missing
    // bar is skipped here, while live() treats it as lost.
    for (size_t i = 0; i < bars.size() && i < full_.size(); ++i)
        if (const GameObject* bar = bars[i].get()) lowest = std::min(lowest, bar->localScale().x / full_[i]);
    return std::clamp(lowest, 0.0f, 1.0f);
}

}  // namespace engine
