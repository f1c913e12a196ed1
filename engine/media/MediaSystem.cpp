/*
 * Moves the registered media components on by one physics step and answers questions about draw
 * order, loudness and clip length. A step takes the animations first, then the audio sources, then
 * the particle systems, so behaviours told of a particle collision run after the other two lists
 * have been walked. The lists hold plain pointers that components enter and leave through add and
 * remove.
 */
#include "engine/media/MediaSystem.h"

#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/media/NavTarget.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderers.h"
#include "engine/media/RoadGraph.h"

namespace engine {

void MediaSystem::physicsStep(float delta) {
    for (Animation* a : animations_) a->advance(delta);
    const float real = world_.unscaledDeltaTime();
    for (AudioSource* s : sources_) s->advance(real, clipLength(s->clip.name));
    stepParticles(delta);
}

void MediaSystem::stepParticles(float delta) {
    // Collision reports may switch particle systems on or off, so walk a copy (kept, so that
    // a step allocates nothing).
    stepping_.assign(particles_.begin(), particles_.end());
    // A report from an earlier system in this walk may have disabled this one after the copy was
    // taken, so the state is checked again here.
    for (const auto& p : stepping_)
        if (p && p->isActiveAndEnabled()) p->step(delta);
    stepping_.clear();
}

std::vector<Camera*> MediaSystem::camerasInDrawOrder() const {
    std::vector<Camera*> order = cameras_;
    // Sorting a copy leaves the registration order alone. Equal depths fall back to the id, higher
    // first: ids 5 and 9 at the same depth draw as 9, then 5.
    std::sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->instanceId() > b->instanceId();
    });
    return order;
}

void MediaSystem::setListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

float MediaSystem::audibleVolume(const AudioSource& source) const {
    if (source.mute || !hasListener()) return 0.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * listenerVolume_;
}

void MediaSystem::setClipLength(const std::string& clip, float seconds) {
    // The negated test also refuses NaN, which a plain "seconds <= 0" would let through.
    if (!(seconds > 0.0f)) {
        log("clip '" + clip + "': length must be above 0, keeping " + std::to_string(clipLength(clip)) + " s");
        return;
    }
    clipLengths_[clip] = seconds;
}

float MediaSystem::clipLength(const std::string& clip) const {
    auto it = clipLengths_.find(clip);
    return it == clipLengths_.end() ? defaultClipLength : it->second;
}

void registerMediaTypes() {
    typeOf<Camera>();
    typeOf<MeshRenderer>();
    typeOf<Light>();
    typeOf<RenderSettings>();
    typeOf<ParticleSystem>();
    typeOf<Animator>();
    typeOf<Animation>();
    typeOf<AudioSource>();
    typeOf<AudioListener>();
    typeOf<NavTarget>();
    typeOf<RoadGraph>();
}

}  // namespace engine
