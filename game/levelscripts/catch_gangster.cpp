#include "game/levelscripts/catch_gangster.h"

#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levelscripts/fireHandler.h"
#include "game/levelscripts/trafficcarScript.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionEvents.h"

namespace game {

using engine::GameObject;
using engine::Sequence;

namespace {

constexpr float kRamSpeed = 40.0f;  // a hit counts only above this speed
constexpr float kDamagePerSpeed = 1000.0f;
constexpr float kSmokeAt = 0.5f;
constexpr float kGangsterSpeedUp = 5.0f;
constexpr size_t kArrestCutscene = 5;
constexpr size_t kArrestShot = 0;  // child 0 of a cutscene root is the shot that plays

using engine::checked::setActive;

void makeKinematic(const catch_gangster& ramming, engine::Rigidbody* body, const std::string& owner) {
    if (body) body->isKinematic = true;
    else engine::checked::logOnce(ramming, "no rigid body on '" + owner + "'");
}

}  // namespace

void catch_gangster::describe(engine::Describe<catch_gangster>& d) {
    ENGINE_FIELD(d, Greenbar);
    ENGINE_FIELD(d, Smoke);
    ENGINE_FIELD(d, Explosion);
    ENGINE_FIELD(d, fireHandle);
    ENGINE_FIELD(d, PlayerDot);
    ENGINE_FIELD(d, NextGangster);
    ENGINE_FIELD(d, isBike);
    ENGINE_METHOD(d, cutscene_6);
    ENGINE_METHOD(d, InActiveCar);
}

void catch_gangster::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != "Player") return;
    MissionEvents* mission = missionEvents(*this);
    if (!mission) return;
    if (isBike) mission->taskDone();
    else ram(*mission);
}

// Ramming a stopped gangster again would run its ending again: in levels 7 and 8 another
// step of the task chain, in level 3 another arrest, in level 5 another breakdown. Only the
// levels whose row says a breakdown ends the chase (5 and 8) stop the hits; everywhere else
// every hit counts as it always does.
bool catch_gangster::chaseOver(int32_t level) const {
    if (over_) return true;
    const Level* row = levelRow(level);
    if (!row || !row->breakdownEndsChase) return false;
    const GameObject* gangster = gameObject().parent();
    const fireHandler* fire = fireHandle ? fireHandle.get() : nullptr;
    if (!fire && gangster) fire = gangster->getComponent<fireHandler>();
    return fire && fire->brokenDown();
}

void catch_gangster::ram(MissionEvents& mission) {
    if (chaseOver(mission.levelNumber())) return;
    const auto [policeCar, minigunCar] = mission.chaseSpeeds(*this);
    if (policeCar <= kRamSpeed && minigunCar <= kRamSpeed) {
        engine::log("hollaa jiyaa hit");
        return;
    }
    if (!Greenbar) {
        engine::checked::logOnce(*this, "no Greenbar on '" + gameObject().name + "'");
        return;
    }
    // The police car's speed when it moves at all, else the minigun car's.
    const float damage = (policeCar > 0.0f ? policeCar : minigunCar) / kDamagePerSpeed;
    glm::vec3 bar = Greenbar->localScale();
    bar.x -= damage;
    Greenbar->setLocalScale(bar);
    speedUpGangster();
    const float health = Greenbar->localScale().x;
    if (health <= 0.0f) {
        Greenbar->setLocalScale(glm::vec3(0.0f));
        stopped(mission);
    } else if (health <= kSmokeAt && Smoke && !Smoke->activeSelf()) {
        Smoke->setActive(true);
    }
}

void catch_gangster::speedUpGangster() {
    GameObject* gangster = gameObject().parent();
    if (auto* driving = gangster ? gangster->getComponent<engine::VehicleController>() : nullptr)
        driving->currentSpeedKmh += kGangsterSpeedUp;
    else engine::checked::logOnce(*this, "'" + gameObject().name + "' is not on a gangster vehicle");
}

// The health bar is empty: what that means is the level's (its row). Where each hit counts on
// the fire bar (level 5) every further fast hit lands here again, until the breakdown.
void catch_gangster::stopped(MissionEvents& mission) {
    const Level* level = levelRow(mission.levelNumber());
    switch (level ? level->gangsterStopped : GangsterStopped::Nothing) {
        case GangsterStopped::Arrest:
            over_ = true;
            trafficcarScript::drive(gameObject(), false, "catch_gangster");
            startSequence("cutscene_6", cutscene_6());
            break;
        case GangsterStopped::HitsFireBar:
            if (fireHandle) fireHandle->FireGotHit();
            else engine::checked::logOnce(*this, "no fireHandle on '" + gameObject().name + "'");
            break;
        case GangsterStopped::NextGangster:
            over_ = true;
            invoke("InActiveCar", 0.0001f);
            setActive(NextGangster, true);
            mission.taskDone();
            break;
        case GangsterStopped::Nothing: break;
    }
}

void catch_gangster::InActiveCar() {
    GameObject* gangster = gameObject().parent();
    if (!gangster) {
        engine::checked::logOnce(*this, "'" + gameObject().name + "' is not on a gangster vehicle");
        return;
    }
    gangster->tag = "Untagged";
    setActive(PlayerDot.get(), false);
    setActive(Greenbar ? Greenbar->parent() : nullptr, false);
    makeKinematic(*this, gangster->getComponentInParent<engine::Rigidbody>(), gangster->name);
    setActive(gangster->child(gangster_car::kHazardLights), false);
    setActive(gangster_car::headlights(*gangster), false);
}

Sequence catch_gangster::cutscene_6() {
    MissionEvents* first = missionEvents(*this);
    if (!first) co_return;
    // Held weakly across the waits; the controller is asked for anew after each.
    const engine::Ref<GameObject> root = first->cutscene(kArrestCutscene);
    if (!root) engine::checked::logOnce(*this, "no arrest cutscene root (Cutscene_level_1 entry 5)");
    const auto overlay = [this](bool shown) {
        if (MissionEvents* mission = missionEvents(*this)) mission->fadeOverlay(shown);
    };

    overlay(true);
    co_await wait(1.0f);
    overlay(false);
    if (root) {
        root->setActive(true);
        setActive(root->child(kArrestShot), true);
    }
    co_await wait(4.0f);
    overlay(true);
    co_await wait(1.0f);
    overlay(false);
    if (root) setActive(root->child(kArrestShot), false);
    if (MissionEvents* mission = missionEvents(*this)) {
        mission->levelCompleteLater();
        mission->parkPlayerCar(*this);
    }
    overlay(true);
    co_await wait(1.0f);
    setActive(root.get(), false);  // the overlay stays under the dialog
}

}  // namespace game
