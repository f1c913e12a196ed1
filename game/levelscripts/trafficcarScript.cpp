/*
 * Turns trigger contacts with the player into stop and go for a traffic car. The three callbacks
 * filter by tag and hand over to the static drive, which keeps no state of its own and so also
 * serves other vehicles built the same way.
 */
#include "game/levelscripts/trafficcarScript.h"

#include "engine/actors/PathMover.h"
#include "engine/actors/Spin.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

constexpr size_t kWheels = 4;

bool isPlayer(engine::Collider& c) { return c.gameObject().tag == "Player"; }

}  // namespace

void trafficcarScript::describe(engine::Describe<trafficcarScript>&) {}

void trafficcarScript::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) drive(gameObject(), false, "trafficcarScript");
}

void trafficcarScript::onTriggerStay(engine::Collider& other) {
    if (isPlayer(other)) drive(gameObject(), false, "trafficcarScript");
}

void trafficcarScript::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) drive(gameObject(), true, "trafficcarScript");
}

void trafficcarScript::drive(engine::GameObject& car, bool on, const char* who) {
    // The wheels are handled even when the mover is missing, so one gap does not hide the other.
    if (auto* mover = car.getComponent<engine::PathMover>()) on ? mover->resume() : mover->pause();
    else engine::logOnce(std::string(who) + ": '" + car.name + "' has no path mover");
    engine::GameObject* wheels = car.child(0);
    for (size_t i = 0; i < kWheels; ++i) {
        // The index is part of the message, so each missing wheel is reported separately; without
        // child 0 all four are.
        engine::GameObject* wheel = wheels ? wheels->child(i) : nullptr;
        if (auto* spin = wheel ? wheel->getComponent<engine::Spin>() : nullptr) spin->setEnabled(on);
        else engine::logOnce(std::string(who) + ": '" + car.name + "' has no spinning wheel " + std::to_string(i));
    }
}

}  // namespace game
