#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
class ParticleSystem;
class PhysicsWorld;
}  // namespace engine

namespace game {

// A minigun turret on the police car. After movement each frame it casts its aim line (from
// `startPosition` to its own child 0); it fires while the fire control holds
// `gunStartFiring` and by itself while the line rests on an "Enemy", which then takes one
// hit per frame through its fireHandler. Firing runs the tracer, muzzle flash, sound, a hit
// effect where the line strikes and a shell every 0.1 s; the cross-hair shows red with an
// enemy on the line, green otherwise. AutoAimPressed turns `robotObject` to the nearest target
// in range unless a layer-0 object blocks the sight. Mounted on a car, it does all this only
// while the player drives that car.
class MiniGunScript : public engine::Behaviour {
public:
    ENGINE_TYPE(MiniGunScript)
    static void describe(engine::Describe<MiniGunScript>& d);

    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef miniGun_FrontSideRotator;  // barrels; child 0 carries the muzzle-flash mesh
    ObjectRef emptyShellSpawn_location;  // when gunOne
    engine::Ref<engine::Template> emptyshells;
    ObjectRef bulletTracer;
    ObjectRef emptyShellSpawn_locationForGun2;   // when not gunOne
    engine::Ref<engine::Template> fireParticle;  // the hit effect
    float barrelRotationSpeed = 0.0f;            // degrees per second
    bool firing = false;
    engine::Ref<engine::ParticleSystem> pst;  // the tracer's, looked up on the first frame
    bool gunStartFiring = false;              // this frame's fire request
    bool once = false;                        // this burst's shell sequence is running
    ObjectRef startPosition;
    ObjectRef greenCrossHair, redCrossHair;
    bool gunOne = false;
    float radius = 0.0f;
    int32_t layerMask = 8192;  // auto-aim targets: layer 13
    ObjectRef robotObject;     // turns to the target; centre of the search
    int32_t yOffsetForRaycast = 0;
    int32_t searchLayer = 0;  // layers the sight ray tests

    void start() override;
    void lateUpdate() override;

    void fireButton_State(bool temp);
    void AutoAimPressed();
    void ApplyDamage(engine::GameObject* enemyObject);
    void spawnParticle(engine::GameObject& obj, const glm::vec3& pos);
    engine::Sequence spawnEmptyBullets();
    void fireBarrel_Rotation();

private:
    void castAimLine();
    void fireFrame();
    void idleFrame();
    void showCrossHair(bool enemy);
    void setFiringEffects(bool on);
    void setMuzzleFlash(bool on);
    size_t nearestTarget(const std::vector<engine::Collider*>& targets) const;
    bool sightBlocked(const engine::Collider& target) const;
    engine::PhysicsWorld& physics() const;

    float sinceHitEffect_ = 0.0f;  // game time since the last hit effect
};

}  // namespace game
