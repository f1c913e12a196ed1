#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

// Particles fly straight along the system's forward axis at `speed` until they have gone
// `range`. With collision reports on, a particle that meets a solid collider ends there and
// the contact is reported as onParticleCollision with the object hit, the other party of the
// contact: to the behaviours on the system's object and to those on the object hit. So a
// behaviour on a catcher hears the catcher, as one on the system would.
class ParticleSystem : public Component {
public:
    ENGINE_TYPE(ParticleSystem)
    struct Particle {
        glm::vec3 position;
        glm::vec3 direction;
        float travelled;
    };

    bool emitting = true;
    float rate = 10.0f;   // particles per second of game time
    float speed = 5.0f;   // units per second
    float range = 10.0f;  // how far a particle flies
    float spread = 0.0f;  // emission offset along the object's right and up axes, either way
    float size = 0.2f;
    int32_t maxParticles = 1000;
    glm::vec4 colour{1.0f};
    bool sendCollisions = false;
    int32_t collidesWith = -1;  // layer mask

    void setEmission(bool on);
    void play() { setEmission(true); }
    void stop() { setEmission(false); }  // particles in flight fly on
    bool isEmitting() const { return emitting; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One physics step of game time; called by the media system.
    void step(float delta);

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<ParticleSystem>& d);

private:
    void emit(float delta);
    // Moves the particles; returns the objects struck this step.
    std::vector<Ref<GameObject>> fly(float delta);
    void report(GameObject& struck);

    std::vector<Particle> particles_;
    float owed_ = 0.0f;  // fraction of a particle carried to the next step
    // The spread's draws come from a stream of the system's own (by its path, from the run's
    // seed), so a change to one effect changes neither the game's draws nor another effect's.
    Random random_;
};

}  // namespace engine
