#include "engine/host/Host.h"

#include <cmath>

#include "engine/host/EngineTypes.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/SceneLibrary.h"

namespace engine {

Host::Host() = default;
// The world goes first: its scene loader points into the library.
Host::~Host() { world_.reset(); }

bool Host::boot(HostSettings settings) {
    errors_.clear();
    if (world_) {
        errors_.push_back("host: already booted");
        return false;
    }
    registerEngineTypes();
    auto scenes = std::make_unique<SceneLibrary>(settings.contentDir);
    errors_ = scenes->checkAll();
    if (!(settings.fixedStep > 0.0) || !std::isfinite(settings.fixedStep))
        errors_.push_back("host: the fixed step must be a positive number of seconds");
    if (errors_.empty() && (settings.startScene < 0 || settings.startScene >= scenes->sceneCount()))
        errors_.push_back("host: no scene has buildIndex " + std::to_string(settings.startScene) + " in " +
                          settings.contentDir);
    if (!errors_.empty()) return false;

    settings_ = std::move(settings);
    scenes_ = std::move(scenes);
    world_ = std::make_unique<World>(settings_.openStore ? settings_.openStore() : nullptr, settings_.seed);
    scenes_->install(*world_);
    world_->loadScene(settings_.startScene);
    return true;
}

void Host::frame() {
    if (!world_) return;
    world_->frame(settings_.fixedStep);
    ++frames_;
    buildSnapshot();
}

// ---- Input -------------------------------------------------------------------------------

void Host::pushInput(InputEvent event) {
    if (!world_) return;
    if (settings_.recordInputs) recorded_.push_back({frames_, event, std::nullopt});
    world_->input().push(std::move(event));
}

void Host::pointerDown(int pointer, glm::vec2 position) {
    pushInput({InputEvent::Type::PointerDown, pointer, position, {}, 0.0f});
}
void Host::pointerMove(int pointer, glm::vec2 position) {
    pushInput({InputEvent::Type::PointerMove, pointer, position, {}, 0.0f});
}
void Host::pointerUp(int pointer, glm::vec2 position) {
    pushInput({InputEvent::Type::PointerUp, pointer, position, {}, 0.0f});
}
void Host::keyDown(const std::string& key) { pushInput({InputEvent::Type::KeyDown, 0, {}, key, 0.0f}); }
void Host::keyUp(const std::string& key) { pushInput({InputEvent::Type::KeyUp, 0, {}, key, 0.0f}); }
void Host::control(const std::string& name, float value) {
    pushInput({InputEvent::Type::Control, 0, {}, name, value});
}

// ---- Outcomes ----------------------------------------------------------------------------

void Host::answer(Outcome outcome) {
    if (!world_) return;
    if (settings_.recordInputs) recorded_.push_back({frames_, {}, outcome});
    switch (outcome) {
        case Outcome::VideoDone: world_->system<Device>().videoDone(); break;
        case Outcome::AdvertClosed: world_->system<AdService>().advertClosed(); break;
        case Outcome::RewardedShown: world_->system<AdService>().rewardedShown(); break;
        case Outcome::RewardedCompleted: world_->system<AdService>().rewardedCompleted(); break;
    }
}

void Host::videoDone() { answer(Outcome::VideoDone); }
void Host::advertClosed() { answer(Outcome::AdvertClosed); }
void Host::rewardedShown() { answer(Outcome::RewardedShown); }
void Host::rewardedCompleted() { answer(Outcome::RewardedCompleted); }

// ---- Snapshot ----------------------------------------------------------------------------

void Host::buildSnapshot() {
    Snapshot& s = snapshot_;
    s.frame = world_->frameCount();
    s.time = world_->time();
    s.timeScale = world_->timeScale();
    s.scene = world_->activeSceneIndex();
    addRenderables();
    addCamera();
    addLights();
    addParticles();
    addSky();
    addWidgets();
    addSounds();
    s.deviceRequests = world_->system<Device>().takeRequests();
    s.adRequests = world_->system<AdService>().takeRequests();
}

void Host::addRenderables() {
    snapshot_.renderables.clear();
    world_->forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* mesh = componentCast<MeshRenderer>(c.get());
            if (!mesh || !mesh->enabled()) continue;
            Snapshot::Renderable r;
            r.path = o.path();
            r.world = o.localToWorld();
            r.shape = mesh->shape;
            r.size = mesh->size;
            r.colour = mesh->material ? mesh->material->colour : mesh->colour;
            if (mesh->material) r.texture = mesh->material->mainTexture.name;
            r.label = mesh->label;
            snapshot_.renderables.push_back(std::move(r));
        }
    });
}

void Host::addCamera() {
    Snapshot::View& v = snapshot_.camera;
    const Camera* camera = Camera::drawing(*world_);
    v = Snapshot::View{};
    if (!camera) return;
    const GameObject& o = camera->gameObject();
    v.present = true;
    v.position = o.position();
    v.rotation = o.rotation();
    v.fieldOfView = camera->fieldOfView;
    v.nearClip = camera->nearClip;
    v.farClip = camera->farClip;
    v.orthographic = camera->orthographic;
    v.orthographicSize = camera->orthographicSize;
}

void Host::addLights() {
    snapshot_.lights.clear();
    world_->forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* light = componentCast<Light>(c.get());
            if (!light || !light->enabled()) continue;
            snapshot_.lights.push_back(
                {light->lightType, light->colour, light->intensity, light->range, o.position(), o.forward()});
        }
    });
}

void Host::addParticles() {
    snapshot_.particles.clear();
    for (const ParticleSystem* p : world_->system<MediaSystem>().particleSystems()) {
        if (p->particles().empty()) continue;
        Snapshot::Particles out{p->gameObject().path(), p->colour, p->size, {}};
        out.points.reserve(p->particles().size());
        for (const auto& particle : p->particles()) out.points.push_back(particle.position);
        snapshot_.particles.push_back(std::move(out));
    }
}

void Host::addSky() {
    const Material* m = world_->system<MediaSystem>().skyMaterial.get();
    snapshot_.sky = m ? Snapshot::Sky{true, m->name, m->mainTexture.name, m->colour} : Snapshot::Sky{};
}

void Host::addWidgets() {
    world_->system<UiSystem>().visibleWidgets(views_);
    snapshot_.widgets.clear();
    for (const WidgetView& w : views_) {
        Snapshot::Widget out;
        out.kind = w.kind;
        out.path = w.object ? w.object->path() : std::string();
        out.rect = w.rect;
        out.colour = w.colour;
        out.sprite = w.sprite;
        out.filled = w.filled;
        out.fillMethod = w.fillMethod;
        out.fill = w.fill;
        out.text = w.text;
        out.fontSize = w.fontSize;
        out.alignment = w.alignment;
        out.value = w.value;
        out.stick = w.stick;
        out.radius = w.radius;
        out.interactable = w.interactable;
        out.outline = w.outline;
        out.outlineColour = w.outlineColour;
        out.outlineDistance = w.outlineDistance;
        snapshot_.widgets.push_back(std::move(out));
    }
}

void Host::addSounds() {
    const MediaSystem& media = world_->system<MediaSystem>();
    snapshot_.sounds.clear();
    for (const AudioSource* source : media.audioSources()) {
        if (!source->isPlaying()) continue;
        snapshot_.sounds.push_back(
            {source->gameObject().path(), source->clip.name, media.audibleVolume(*source), source->loop, source->time()});
    }
    snapshot_.listenerVolume = media.listenerVolume();
}

}  // namespace engine
