#include "game/weapons/MiniGunScript.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/media/Audio.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TemplatePool.h"
#include "game/levelscripts/fireHandler.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Sequence;

namespace {

constexpr float kShellInterval = 0.1f;
constexpr float kHitEffectLife = 1.0f;
// One hit effect a frame at the fixed step, none while game time stands still: a dialog holds
// time near zero, and effects that leave after a second of game time would pile up for ever.
constexpr float kHitEffectGap = 0.5f / 60.0f;

// What a cast struck: the object of the body that carries the collider (a vehicle whose
// parts hold the colliders), or the collider's own object.
GameObject& struckObject(const Collider& c) {
    if (engine::Rigidbody* body = c.attachedRigidbody()) return body->gameObject();
    return c.gameObject();
}

using engine::checked::setActive;

}  // namespace

void MiniGunScript::describe(engine::Describe<MiniGunScript>& d) {
    ENGINE_FIELD(d, miniGun_FrontSideRotator);
    ENGINE_FIELD(d, emptyShellSpawn_location);
    ENGINE_FIELD(d, emptyshells);
    ENGINE_FIELD(d, bulletTracer);
    ENGINE_FIELD(d, emptyShellSpawn_locationForGun2);
    ENGINE_FIELD(d, fireParticle);
    ENGINE_FIELD(d, barrelRotationSpeed);
    ENGINE_FIELD(d, firing);
    ENGINE_FIELD(d, pst);
    ENGINE_FIELD(d, gunStartFiring);
    ENGINE_FIELD(d, once);
    ENGINE_FIELD(d, startPosition);
    ENGINE_FIELD(d, greenCrossHair);
    ENGINE_FIELD(d, redCrossHair);
    ENGINE_FIELD(d, gunOne);
    ENGINE_FIELD(d, radius);
    ENGINE_FIELD(d, layerMask);
    ENGINE_FIELD(d, robotObject);
    ENGINE_FIELD(d, yOffsetForRaycast);
    ENGINE_FIELD(d, searchLayer);
    ENGINE_METHOD(d, fireButton_State);
    ENGINE_METHOD(d, AutoAimPressed);
    ENGINE_METHOD(d, ApplyDamage);
    ENGINE_METHOD(d, spawnEmptyBullets);
    ENGINE_METHOD(d, fireBarrel_Rotation);
}

engine::PhysicsWorld& MiniGunScript::physics() const { return world().system<engine::PhysicsWorld>(); }

void MiniGunScript::start() {
    pst = bulletTracer ? bulletTracer->getComponent<engine::ParticleSystem>() : nullptr;
    if (!pst) engine::checked::logOnce(*this, "no tracer particle system on '" + gameObject().name + "'");
}

void MiniGunScript::fireButton_State(bool temp) { gunStartFiring = temp; }

// After movement, so the line starts and ends where the car and turret are this frame.
void MiniGunScript::lateUpdate() {
    castAimLine();
    if (gunStartFiring) fireFrame();
    else idleFrame();
}

void MiniGunScript::castAimLine() {
    GameObject* end = gameObject().child(0);
    if (!startPosition || !end) {
        engine::checked::logOnce(*this, "'" + gameObject().name + "' needs startPosition and child 0 for its aim line");
        return;
    }
    const auto hit = physics().linecast(startPosition->position(), end->position());
    if (!hit) return;  // the cross-hairs keep their state
    GameObject& struck = struckObject(*hit->collider);
    const glm::vec3 point = hit->point;
    if (struck.tag == "Enemy") {
        gunStartFiring = true;  // an enemy on the line is fired at, held or not
        ApplyDamage(&struck);
        spawnParticle(struck, point);
        showCrossHair(true);
    } else {
        if (gunStartFiring) spawnParticle(struck, point);  // held: the effect where it strikes
        showCrossHair(false);
    }
}

void MiniGunScript::fireFrame() {
    firing = true;
    if (!once) {
        once = true;
        startSequence("spawnEmptyBullets", spawnEmptyBullets());
    }
    setFiringEffects(true);
    gunStartFiring = false;  // the fire control or the aim line renews it next frame
}

void MiniGunScript::idleFrame() {
    once = false;
    firing = false;
    setFiringEffects(false);
    showCrossHair(false);
}

void MiniGunScript::setFiringEffects(bool on) {
    if (pst) pst->setEmission(on);
    auto* sound = gameObject().getComponent<engine::AudioSource>();
    if (!sound) engine::checked::logOnce(*this, "no firing sound on '" + gameObject().name + "'");
    else if (!on) sound->stop();
    else if (!sound->isPlaying()) sound->play();
    setMuzzleFlash(on);
}

void MiniGunScript::setMuzzleFlash(bool on) {
    GameObject* flash = miniGun_FrontSideRotator ? miniGun_FrontSideRotator->child(0) : nullptr;
    if (auto* mesh = flash ? flash->getComponent<engine::MeshRenderer>() : nullptr) mesh->setEnabled(on);
    else engine::checked::logOnce(*this, "no muzzle flash on '" + gameObject().name + "'");
}

void MiniGunScript::showCrossHair(bool enemy) {
    setActive(enemy ? greenCrossHair : redCrossHair, false);
    setActive(enemy ? redCrossHair : greenCrossHair, true);
}

void MiniGunScript::ApplyDamage(GameObject* enemyObject) {
    if (!gunStartFiring || !enemyObject) return;
    // An enemy without a fire bar cannot be damaged; that is all.
    if (auto* bar = enemyObject->getComponent<fireHandler>()) bar->FireGotHit();
    else engine::checked::logOnce(*this, "'" + enemyObject->name + "' is an Enemy without a fireHandler");
}

void MiniGunScript::spawnParticle(GameObject& obj, const glm::vec3& pos) {
    if (!fireParticle) {
        engine::checked::logOnce(*this, "no fireParticle on '" + gameObject().name + "'");
        return;
    }
    sinceHitEffect_ += world().deltaTime();
    if (sinceHitEffect_ < kHitEffectGap) return;
    sinceHitEffect_ = 0.0f;
    // From the pool: a hit effect a frame while firing would otherwise be built from its
    // template's data every frame.
    auto& pool = world().system<engine::TemplatePool>();
    if (GameObject* effect = pool.take(*fireParticle, pos, obj.rotation())) pool.putBack(effect, kHitEffectLife);
}

Sequence MiniGunScript::spawnEmptyBullets() {
    co_await wait(kShellInterval);
    if (!firing) co_return;
    const ObjectRef& at = gunOne ? emptyShellSpawn_location : emptyShellSpawn_locationForGun2;
    if (at && emptyshells) world().system<engine::TemplatePool>().take(*emptyshells, at->position(), at->rotation());
    else engine::checked::logOnce(*this, "no shell or shell spawn location on '" + gameObject().name + "'");
    startSequence("spawnEmptyBullets", spawnEmptyBullets());
}

void MiniGunScript::fireBarrel_Rotation() {
    if (!miniGun_FrontSideRotator) {
        engine::checked::logOnce(*this, "no miniGun_FrontSideRotator on '" + gameObject().name + "'");
        return;
    }
    // The first three components of the rotation quaternion, taken as degrees: the turn
    // the barrels were made to spin with.
    GameObject& barrels = *miniGun_FrontSideRotator;
    const glm::quat q = barrels.rotation();
    const glm::vec3 degrees{q.x, q.y, q.z + world().deltaTime() * barrelRotationSpeed};
    barrels.setLocalRotation(barrels.localRotation() * glm::quat(glm::radians(degrees)));
}

void MiniGunScript::AutoAimPressed() {
    if (!robotObject) {
        engine::checked::logOnce(*this, "no robotObject on '" + gameObject().name + "'");
        return;
    }
    const auto targets = physics().overlapSphere(robotObject->position(), radius, uint32_t(layerMask));
    if (targets.empty()) {
        engine::log("Enemy not in range");
        return;
    }
    const Collider& target = *targets[nearestTarget(targets)];
    if (sightBlocked(target)) {
        engine::log("Sight is blocked");
        return;
    }
    robotObject->lookAt(target.gameObject().position(), {0.0f, 1.0f, 0.0f});
}

// The first collider strictly nearer than `radius`, or the first of all when none is; ties
// keep the earlier one.
size_t MiniGunScript::nearestTarget(const std::vector<Collider*>& targets) const {
    const glm::vec3 centre = robotObject->position();
    float best = radius * radius;
    size_t chosen = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const float d = glm::length2(centre - targets[i]->gameObject().position());
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

// The sight ray is built from local positions (each relative to its own parent), as the
// turret and its targets were laid out for it; its direction is not normalised.
bool MiniGunScript::sightBlocked(const Collider& target) const {
    const glm::vec3 own = gameObject().localPosition();
    const glm::vec3 direction = target.gameObject().localPosition() - own;
    const glm::vec3 origin = own + glm::vec3(0.0f, float(yOffsetForRaycast), 0.0f);
    // Nearest first, equal distances in the engine's order.
    const auto hits = physics().raycastAll(origin, direction, radius, uint32_t(searchLayer));
    if (hits.empty()) return false;
    const GameObject& nearest = struckObject(*hits.front().collider);
    return nearest.layer == 0 && nearest.tag != "Player";
}

}  // namespace game
