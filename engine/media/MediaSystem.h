#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;
class AudioSource;
class AudioListener;
class Animation;
class ParticleSystem;

// Keeps the active and enabled media components of a world and moves them each physics
// step: animations and particles in game time, sound in real time. Also holds the
// world-level settings the shells draw and play with.
class MediaSystem : public System {
public:
    static constexpr float defaultClipLength = 2.0f;

    explicit MediaSystem(World& world) : world_(world) {}
    // After the physics system (100), so particles see this step's positions and their
    // reports follow the trigger contacts.
    int order() const override { return 200; }
    void physicsStep(float delta) override;

    // ---- Registration, from the components' enable hooks
    void add(Camera& c) { join(cameras_, c); }
    void remove(Camera& c) { leave(cameras_, c); }
    void add(AudioSource& s) { join(sources_, s); }
    void remove(AudioSource& s) { leave(sources_, s); }
    void add(AudioListener& l) { join(listeners_, l); }
    void remove(AudioListener& l) { leave(listeners_, l); }
    void add(Animation& a) { join(animations_, a); }
    void remove(Animation& a) { leave(animations_, a); }
    void add(ParticleSystem& p) { join(particles_, p); }
    void remove(ParticleSystem& p) { leave(particles_, p); }

    // ---- What the shells read
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Lowest depth first; on a tie the first created draws last, on top.
    std::vector<Camera*> camerasInDrawOrder() const;
    const std::vector<AudioSource*>& audioSources() const { return sources_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    Ref<Material> skyMaterial;

    // ---- Sound
    // The listener's master volume, 0..1, for the whole game.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool hasListener() const { return !listeners_.empty(); }
    // What the player hears of a source: 0 when muted or with no listener.
    float audibleVolume(const AudioSource& source) const;
    // Clip lengths come from the content's clip table; unknown clips last 2 s.
    void setClipLength(const std::string& clip, float seconds);
    float clipLength(const std::string& clip) const;

private:
    template <class T>
    static void join(std::vector<T*>& list, T& item) {
        if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
    }
    template <class T>
    static void leave(std::vector<T*>& list, T& item) {
        list.erase(std::remove(list.begin(), list.end(), &item), list.end());
    }
    void stepParticles(float delta);

    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<Animation*> animations_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Ref<ParticleSystem>> stepping_;  // the systems a step walks
    std::map<std::string, float, std::less<>> clipLengths_;
    float listenerVolume_ = 1.0f;
};

// Makes every media component type known to the registry, for scene files.
void registerMediaTypes();

}  // namespace engine
