/*
 * Emits particles at a steady rate, flies them in straight lines and reports the objects they hit.
 * A step emits first, then moves the particles, and calls behaviours last, when the particle list
 * is no longer being walked. Enabling picks the random stream and joins the media system, which
 * drives step; disabling drops the particles in flight and the emission carried over.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The object whose solid collider a particle meets within `distance`, if any.
GameObject* struckBy(World& world, const glm::vec3& from, const glm::vec3& dir, float distance, int32_t mask) {
    auto hit = world.system<PhysicsWorld>().raycast(from, dir, distance, uint32_t(mask), false);
    return hit ? &hit->collider->gameObject() : nullptr;
}

void tellBehaviours(GameObject& target, GameObject& other) {
    // The listeners are gathered before the first call, because a behaviour may add or remove
    // components and so change the list being walked. The checks in the second loop cover what
    // earlier calls destroyed or disabled.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& c : target.components())
        if (c->isBehaviour()) listeners.emplace_back(static_cast<Behaviour*>(c.get()));
    Ref<GameObject> otherRef(&other);
    for (const auto& b : listeners)
        if (b && otherRef && b->isActiveAndEnabled()) b->onParticleCollision(other);
}

}  // namespace

void ParticleSystem::setEmission(bool on) {
    emitting = on;
    // Without this, a fraction saved before the stop would make the first particle after a restart
    // come early.
    if (!on) owed_ = 0.0f;
}

void ParticleSystem::step(float delta) {
    if (emitting) emit(delta);
    const std::vector<Ref<GameObject>> struck = fly(delta);
    for (const auto& o : struck) {
        // A behaviour may have switched this system off during the previous report; the remaining
        // reports of the step are then dropped.
        if (!isActiveAndEnabled()) return;
        if (o) report(*o);
    }
}

void ParticleSystem::emit(float delta) {
    if (!(speed > 0.0f) || !(range > 0.0f)) {
        checked::logOnceWithPath(*this, "speed and range must be above 0");
        return;
    }
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge count.
    const size_t cap = size_t(std::max(maxParticles, 0));
    // At a rate of 25 and a step of 0.1 s, 2.5 particles are owed: two come out now and 0.5 waits
    // for the next step.
    owed_ += rate * delta;
    const GameObject& o = gameObject();
    while (owed_ >= 1.0f && particles_.size() < cap) {
        owed_ -= 1.0f;
        glm::vec3 at = o.position();
        if (spread > 0.0f) {
            // One draw after the other: the order of two calls in one expression is the
            // compiler's choice, and the native and web builds must agree.
            const float right = random_.range(-spread, spread);
            const float up = random_.range(-spread, spread);
            at += o.right() * right + o.up() * up;
        }
        particles_.push_back({at, o.forward(), 0.0f});
    }
    // A full system does not save up a burst for later.
    owed_ = std::min(owed_, 1.0f);
}

std::vector<Ref<GameObject>> ParticleSystem::fly(float delta) {
    std::vector<Ref<GameObject>> struck;
    auto flown = [&](Particle& p) {
        // The last move is cut to what is left of the range: with 9.5 of 10 flown and a move of 1,
        // the particle goes 0.5.
        const float length = std::min(speed * delta, range - p.travelled);
        if (sendCollisions && length > 0.0f) {
            if (GameObject* hit = struckBy(world(), p.position, p.direction, length, collidesWith)) {
                // The hit is only noted here. Calling behaviours from inside remove_if could reach
                // onDisable, which clears the very list being compacted.
                struck.emplace_back(hit);
                return true;
            }
        }
        p.position += p.direction * length;
        p.travelled += length;
        return p.travelled >= range;
    };
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), flown), particles_.end());
    return struck;
}

void ParticleSystem::report(GameObject& struck) {
    GameObject& own = gameObject();
    tellBehaviours(own, struck);
    // When a particle hits the system's own object, its behaviours have just been told and must
    // not hear the same contact twice.
    if (&struck != &own) tellBehaviours(struck, struck);
}

void ParticleSystem::onEnable() {
    // The path is read at this moment, so renaming or moving the object has no effect on the
    // stream until the next enable.
    random_ = world().random().stream("particles " + gameObject().path());
    world().system<MediaSystem>().add(*this);
}

void ParticleSystem::onDisable() {
    particles_.clear();
    owed_ = 0.0f;
    world().system<MediaSystem>().remove(*this);
}

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    ENGINE_FIELD(d, emitting);
    ENGINE_FIELD(d, rate);
    ENGINE_FIELD(d, speed);
    ENGINE_FIELD(d, range);
    ENGINE_FIELD(d, spread);
    ENGINE_FIELD(d, size);
    ENGINE_FIELD(d, maxParticles);
    ENGINE_FIELD(d, colour);
    ENGINE_FIELD(d, sendCollisions);
    ENGINE_FIELD(d, collidesWith);
    d.method("Play", &ParticleSystem::play);
    d.method("Stop", &ParticleSystem::stop);
}

}  // namespace engine
