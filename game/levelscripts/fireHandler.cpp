/*
 * Drains a vehicle's fire bar hit by hit and, once it is empty, runs the breakdown as a timed
 * sequence. FireGotHit owns the bar's scale, which brokenDown() also reads, and starts CarBroken;
 * that sequence switches children by their position, freezes the body, reports to the mission and
 * may reveal the next gangster. The vehicle's children must therefore keep the order that
 * gangster_car sets out.
 */
#include "game/levelscripts/fireHandler.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/levelscripts/catch_gangster.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionEvents.h"

namespace game {

using engine::GameObject;
using engine::Sequence;

namespace {

constexpr float kDamagePerHit = 0.005f;
constexpr float kBlink = 0.5f;

using engine::checked::setActive;

}  // namespace

void fireHandler::describe(engine::Describe<fireHandler>& d) {
    ENGINE_FIELD(d, Greenbar);
    ENGINE_FIELD(d, Explosion);
    ENGINE_METHOD(d, FireGotHit);
    ENGINE_METHOD(d, CarBroken);
}

// A full bar lasts 201 hits: 200 steps of 0.005 leave a small positive remainder. Every hit
// on an empty bar starts another breakdown, but its first step untags the vehicle, so the
// minigun stops hitting it at once.
void fireHandler::FireGotHit() {
    if (!Greenbar) {
        engine::checked::logOnce(*this, "no Greenbar on '" + gameObject().name + "'");
        return;
    }
    glm::vec3 bar = Greenbar->localScale();
    bar.x -= kDamagePerHit;
    Greenbar->setLocalScale(bar);
    if (Greenbar->localScale().x > 0.0f) return;
    // Drops the negative rest and leaves x at exactly 0, which brokenDown() counts as broken; a
    // further hit reaches -0.005 and is reset here again.
    Greenbar->setLocalScale(glm::vec3(0.0f));
    startSequence("CarBroken", CarBroken());
}

Sequence fireHandler::CarBroken() {
    GameObject& vehicle = gameObject();
    vehicle.tag = "Untagged";
    setActive(Explosion.get(), true);
    setActive(Greenbar ? Greenbar->parent() : nullptr, false);
    setActive(vehicle.child(gangster_car::kHazardLights), false);
    co_await wait(kBlink);
    setActive(vehicle.child(gangster_car::kHazardLights), true);
    co_await wait(kBlink);
    // Two waits of 0.5 come first, so the body keeps its former physics for one second; once
    // kinematic, forces no longer move it.
    if (auto* body = vehicle.getComponent<engine::Rigidbody>()) body->isKinematic = true;
    else engine::checked::logOnce(*this, "no rigid body on '" + vehicle.name + "'");
    setActive(vehicle.child(gangster_car::kHazardLights), false);
    MissionEvents* mission = missionEvents(*this);
    if (mission) mission->gangsterBrokeDown(*this);
    setActive(gangster_car::headlights(vehicle), false);
    // Without a mission there is no level row, so no next gangster is shown.
    const Level* level = mission ? levelRow(mission->levelNumber()) : nullptr;
    if (level && level->convoy) showNextGangster();
}

// The reference to the next gangster is kept by the ramming volume, not by this behaviour, so it
// has to be fetched through child 0.
void fireHandler::showNextGangster() {
    GameObject* volume = gameObject().child(gangster_car::kRamVolume);
    auto* ramming = volume ? volume->getComponent<catch_gangster>() : nullptr;
    if (!ramming) {
        engine::checked::logOnce(*this, "no catch_gangster on child 0 of '" + gameObject().name + "'");
        return;
    }
    setActive(ramming->NextGangster, true);
}

}  // namespace game
