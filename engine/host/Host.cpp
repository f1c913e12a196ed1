/*
 * Runs one world for a shell. boot() checks the content and settings, then builds the library and
 * the world and loads the first scene; each frame() steps the world once, rebuilds snapshot_ and
 * hands it to planner_. Inputs and outcomes enter the world between frames and, when recording is
 * on, are also noted with the number of frames finished so far. Until a boot has succeeded, these
 * calls do nothing. The snapshot's lists are refilled in place through nextSlot() and then cut to
 * the count used.
 */
#include "engine/host/Host.h"

#include <cmath>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/VehicleController.h"
#include "engine/host/EngineTypes.h"
#include "engine/host/StateHash.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/NavTarget.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/LevelStart.h"
#include "engine/scene/SceneLibrary.h"

namespace engine {

Host::Host() = default;
// The world goes first: its scene loader points into the library.
Host::~Host() { world_.reset(); }

// Works on locals until all checks have passed, so a failed boot leaves no world behind and can be
// tried again. The faults are gathered in errors_ rather than stopping at the first.
bool Host::boot(HostSettings settings) {
    errors_.clear();
    if (world_) {
        errors_.push_back("host: already booted");
        return false;
    }
    // Must come before checkAll(), because the scene files name these types.
    registerEngineTypes();
    auto scenes = std::make_unique<SceneLibrary>(settings.contentDir);
    // This assignment replaces the list; the checks after it append to it.
    errors_ = scenes->checkAll();
    // A start level overrides the start scene. With startLevel 3 the declared scene is loaded and
    // the value 3 is put under the declared key, to reach the store below.
    if (settings.startLevel > 0) {
        if (const auto& start = declaredLevelStart()) {
            settings.startScene = start->scene;
            settings.runValues[start->storeKey] = int32_t(settings.startLevel);
        } else {
            errors_.push_back("host: the game declares no way to start at a level");
        }
    }
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; isfinite() then catches infinity.
    if (!(settings.fixedStep > 0.0) || !std::isfinite(settings.fixedStep))
        errors_.push_back("host: the fixed step must be a positive number of seconds");
    // Tested only when nothing else is wrong. With a scene count of 3 the valid indices are 0 to
    // 2, and with a count of 0 every index is refused.
    if (errors_.empty() && (settings.startScene < 0 || settings.startScene >= scenes->sceneCount()))
        errors_.push_back("host: no scene has buildIndex " + std::to_string(settings.startScene) + " in " +
                          settings.contentDir);
    if (!errors_.empty()) return false;

    // From here on the boot takes effect. The library has to sit in its member before install(),
    // since the world's scene loader points into it.
    settings_ = std::move(settings);
    scenes_ = std::move(scenes);
    world_ = std::make_unique<World>(settings_.openStore ? settings_.openStore() : nullptr, settings_.seed);
    // The run's values are held before the first scene is loaded, so code that reads the store
    // during loading can find them.
    for (const auto& [key, value] : settings_.runValues) world_->store().holdForRun(key, value);
    scenes_->install(*world_);
    world_->loadScene(settings_.startScene);
    return true;
}

void Host::frame() {
    if (!world_) return;
    // The step is the same every time, however long the shell took between calls.
    world_->frame(settings_.fixedStep);
    ++frames_;
    // hashEvery is tested before the modulo, which would otherwise divide by zero. With 60, hashes
    // are noted after frames 60, 120 and so on. The hash is taken before buildSnapshot() takes the
    // requests from the systems, and a comparison has to hash at the same point.
    if (settings_.recordInputs && settings_.hashEvery > 0 && frames_ % settings_.hashEvery == 0)
        recorded_.push_back({frames_, {}, std::nullopt, stateHash()});
    buildSnapshot();
    // Comes after buildSnapshot() because it works from this frame's snapshot.
    planner_.update(*world_, snapshot_);
}

int Host::levelScene() {
    const auto& start = declaredLevelStart();
    return start ? start->scene : -1;
}

// The engine:: prefix is needed: inside the class the member's name hides the free function.
int Host::levelCount() const { return scenes_ ? engine::levelCount(*scenes_) : 0; }

// Counts through a temporary library, so no boot is needed.
int Host::levelCount(const std::string& contentDir) { return engine::levelCount(SceneLibrary(contentDir)); }

uint64_t Host::stateHash() { return world_ ? engine::stateHash(*world_) : 0; }

// ---- Input -------------------------------------------------------------------------------

void Host::pushInput(InputEvent event) {
    if (!world_) return;
    // Noted before the event is moved into the world. The stamp is the number of finished frames:
    // an input stamped 0 came before the first frame, one stamped 5 between the fifth and the
    // sixth.
    if (settings_.recordInputs) recorded_.push_back({frames_, event, std::nullopt, std::nullopt});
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
void Host::control(const std::string& name, float value) { pushInput({InputEvent::Type::Control, 0, {}, name, value}); }
// The width travels in the event's last number, the place control() uses for its value.
void Host::screen(float canvasWidth) { pushInput({InputEvent::Type::Screen, 0, {}, {}, canvasWidth}); }

// ---- Outcomes ----------------------------------------------------------------------------

void Host::answer(Outcome outcome) {
    // An outcome before the boot is neither recorded nor delivered. Otherwise it goes straight to
    // the system concerned, without passing through the input queue.
    if (!world_) return;
    if (settings_.recordInputs) recorded_.push_back({frames_, {}, outcome, std::nullopt});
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
//
// Built every frame for a shell drawing at that rate, so it reuses the last frame's
// elements and their strings: assigning into a string that already has the room costs no
// allocation, and most of what a frame shows is what the frame before showed.

namespace {

// The next element to fill, reused when the last snapshot had one there.
template <class T>
T& nextSlot(std::vector<T>& list, size_t& used) {
    // The reference holds until the list next grows. A reused element still has its old contents,
    // so callers must set or clear every field and finish with resize(used): with 5 elements last
    // frame and 3 now, slots 0 to 2 are refilled and two are cut.
    if (used == list.size()) list.emplace_back();
    return list[used++];
}

// "/Root/Child/..." written into `out`, keeping its storage.
void writePath(const GameObject& object, std::string& out) {
    // The first pass adds up the names and one slash each, the second fills the string from its
    // end, because parents are reached from the child upwards. For Root and Child the length is 5
    // + 6 = 11: "Child" lands at 6 with its slash at 5, then "Root" at 1 with its slash at 0.
    size_t length = 0;
    for (const GameObject* o = &object; o; o = o->parent()) length += o->name.size() + 1;
    out.resize(length);
    for (const GameObject* o = &object; o; o = o->parent()) {
        length -= o->name.size();
        out.replace(length, o->name.size(), o->name);
        out[--length] = '/';
    }
}

}  // namespace

// Renderables and lights in one walk of the tree, in the world's depth-first child order.
// Below an inactive object everything is inactive, so its subtree is skipped: most of a
// running level's objects are inactive at any time. The path grows and shrinks with the
// walk instead of being worked out from the parents for each object.
struct Host::SceneWalk {
    Snapshot& snapshot;
    std::string path;
    size_t renderables = 0;
    size_t lights = 0;

    void visit(const GameObject& o) {
        const size_t parentLength = path.size();
        // Leaves before the path is touched, so there is nothing to undo.
        if (!o.activeInHierarchy()) return;
        path += '/';
        path += o.name;
        take(o);
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
        // Cuts off this object's name, so that the next sibling starts from the parent's path
        // again.
        path.resize(parentLength);
    }

    void take(const GameObject& o) {
        // An object yields one entry for each enabled renderer or light, so several renderables
        // can share a path.
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (const auto* mesh = componentCast<MeshRenderer>(c.get())) {
                Snapshot::Renderable& r = nextSlot(snapshot.renderables, renderables);
                r.path = path;
                r.world = o.localToWorld();
                r.shape = mesh->shape;
                r.size = mesh->size;
                // A material's colour takes the place of the mesh's own.
                r.colour = mesh->material ? mesh->material->colour : mesh->colour;
                // Without a material the texture has to be cleared, or the reused slot would show
                // the name left there last frame.
                if (mesh->material) r.texture = mesh->material->mainTexture.name;
                else r.texture.clear();
                r.label = mesh->label;
                r.model = mesh->model;
            } else if (const auto* light = componentCast<Light>(c.get())) {
                // Filled by position, so the order must match the members of Snapshot::Light. No
                // string storage is at stake, so the whole element is simply replaced.
                nextSlot(snapshot.lights, lights) = {light->lightType, light->colour, light->intensity,
                                                     light->range,     o.position(),  o.forward()};
            }
        }
    }
};

// Needs a world; frame() has made sure of it.
void Host::buildSnapshot() {
    Snapshot& s = snapshot_;
    s.frame = world_->frameCount();
    s.time = world_->time();
    s.timeScale = world_->timeScale();
    s.paused = world_->paused();
    s.scene = world_->activeSceneIndex();
    addRenderablesAndLights();
    addCamera();
    addFocusAndTargets();
    addParticles();
    addSky();
    addWidgets();
    addSounds();
    // Both request lists are replaced each frame, so a shell that runs several frames between
    // draws must collect them after each one.
    s.deviceRequests = world_->system<Device>().takeRequests();
    s.adRequests = world_->system<AdService>().takeRequests();
}

void Host::addRenderablesAndLights() {
    // The path's storage is lent to the walk and taken back at the end, so its capacity lasts from
    // frame to frame.
    SceneWalk walk{snapshot_, std::move(walkPath_)};
    walk.path.clear();
    // By index, like the world's own walk.
    for (size_t i = 0; i < world_->roots().size(); ++i) walk.visit(*world_->roots()[i]);
    snapshot_.renderables.resize(walk.renderables);
    snapshot_.lights.resize(walk.lights);
    walkPath_ = std::move(walk.path);
}

namespace {

Snapshot::View viewOf(const Camera& camera) {
    Snapshot::View v;
    const GameObject& o = camera.gameObject();
    v.present = true;
    // Kept in the engine's own frame; the Z mirroring happens when FlatSnapshot writes the view.
    v.position = o.position();
    v.rotation = o.rotation();
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClip;
    v.farClip = camera.farClip;
    v.orthographic = camera.orthographic;
    v.orthographicSize = camera.orthographicSize;
    v.viewportOrigin = camera.viewportOrigin;
    v.viewportSize = camera.viewportSize;
    return v;
}

// Compared exactly: any other origin or size makes the camera a candidate for an inset.
bool fillsTheScreen(const Camera& c) {
    return c.viewportOrigin == glm::vec2(0.0f) && c.viewportSize == glm::vec2(1.0f);
}

}  // namespace

void Host::addCamera() {
    const Camera* camera = Camera::drawing(*world_);
    // Without a drawing camera the view falls back to its defaults, so the last camera does not
    // linger.
    snapshot_.camera = camera ? viewOf(*camera) : Snapshot::View{};
    size_t used = 0;
    // The insets keep the cameras' draw order. Other cameras that fill the screen are left out.
    for (const Camera* c : world_->system<MediaSystem>().camerasInDrawOrder())
        if (c != camera && !fillsTheScreen(*c)) nextSlot(snapshot_.insets, used) = viewOf(*c);
    snapshot_.insets.resize(used);
}

void Host::addFocusAndTargets() {
    Snapshot::Focus& focus = snapshot_.focus;
    std::string path = std::move(focus.path);  // keeps its storage
    // Resets every field, so that the vehicle flag and speed of an earlier target do not survive;
    // only the path's storage is carried over.
    focus = Snapshot::Focus{};
    focus.path = std::move(path);
    focus.path.clear();
    const Camera* camera = Camera::drawing(*world_);
    const FollowCamera* follow = camera ? camera->gameObject().getComponent<FollowCamera>() : nullptr;
    // There is a focus only when the drawing camera has an active, enabled FollowCamera with a
    // target. Otherwise the defaults and an empty path stand.
    if (const GameObject* followed = follow && follow->isActiveAndEnabled() ? follow->target.get() : nullptr) {
        focus.present = true;
        writePath(*followed, focus.path);
        focus.position = followed->position();
        focus.forward = followed->forward();
        if (const auto* car = followed->getComponent<VehicleController>()) {
            focus.vehicle = true;
            focus.speedKmh = car->currentSpeedKmh;
        }
    }
    size_t used = 0;
    for (const NavTarget* t : world_->system<NavTargets>().all()) {
        if (!t->live()) continue;
        Snapshot::Target& out = nextSlot(snapshot_.targets, used);
        writePath(t->gameObject(), out.path);
        out.position = t->where();
        out.priority = t->priority;
        out.health = t->health();
    }
    snapshot_.targets.resize(used);
}

void Host::addParticles() {
    size_t used = 0;
    for (const ParticleSystem* p : world_->system<MediaSystem>().particleSystems()) {
        // A system with no particles gets no entry, so its place in this list can differ from its
        // place in the media system.
        if (p->particles().empty()) continue;
        Snapshot::Particles& out = nextSlot(snapshot_.particles, used);
        writePath(p->gameObject(), out.path);
        out.colour = p->colour;
        out.size = p->size;
        out.points.resize(p->particles().size());
        for (size_t i = 0; i < out.points.size(); ++i) out.points[i] = p->particles()[i].position;
    }
    snapshot_.particles.resize(used);
}

void Host::addSky() {
    const Material* m = world_->system<MediaSystem>().skyMaterial.get();
    Snapshot::Sky& sky = snapshot_.sky;
    sky.present = m != nullptr;
    if (m) {
        sky.name = m->name;
        sky.texture = m->mainTexture.name;
        sky.colour = m->colour;
    } else {
        // The strings are cleared one by one, not replaced by a fresh Sky, to keep their storage.
        sky.name.clear();
        sky.texture.clear();
        sky.colour = Snapshot::Sky{}.colour;
    }
}

void Host::addWidgets() {
    // views_ is a member, so its storage too is reused from frame to frame.
    world_->system<UiSystem>().visibleWidgets(views_);
    size_t used = 0;
    for (const WidgetView& w : views_) {
        Snapshot::Widget& out = nextSlot(snapshot_.widgets, used);
        out.kind = w.kind;
        // A view may come without an object; its path is then emptied, as the slot may hold
        // another widget's.
        if (w.object) writePath(*w.object, out.path);
        else out.path.clear();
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
    }
    snapshot_.widgets.resize(used);
}

void Host::addSounds() {
    const MediaSystem& media = world_->system<MediaSystem>();
    size_t used = 0;
    for (const AudioSource* source : media.audioSources()) {
        // Only playing sources are listed, so a sound that stops simply drops out of the next
        // snapshot.
        if (!source->isPlaying()) continue;
        Snapshot::Sound& out = nextSlot(snapshot_.sounds, used);
        writePath(source->gameObject(), out.path);
        out.clip = source->clip.name;
        // The volume comes from the media system rather than from the source alone.
        out.volume = media.audibleVolume(*source);
        out.loop = source->loop;
        out.time = source->time();
    }
    snapshot_.sounds.resize(used);
    snapshot_.listenerVolume = media.listenerVolume();
}

}  // namespace engine
