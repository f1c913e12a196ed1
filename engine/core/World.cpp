/*
 * Owns the object tree and drives it through the fixed steps of a frame. Activation changes arrive
 * at refresh, which makes the awake, enable and disable calls and keeps updaters_, the id-sorted
 * list that the update steps walk. Callbacks may create, disable or destroy things at any point,
 * so changes to a list being walked are put off: updaters wait for compactUpdaters, roots for the
 * end of a sweep, new objects for endBuild. Scene loads and ordinary destroys are only noted when
 * asked for; frame carries them out at its start and its end.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
}

World::World(std::unique_ptr<Store> store, uint64_t seed)
    : store_(store ? std::move(store) : std::make_unique<Store>(makeMemoryBackend())),
      random_(seed),
      scheduler_(*this) {
    currentWorld = this;
    resetLogOnce();
    // Reads the clock anew for each call: at 12.5 seconds in frame 750 the prefix is "12.500 750
    // ".
    setLogClock([this] {
        char prefix[48];
        std::snprintf(prefix, sizeof prefix, "%.3f %llu ", time_, static_cast<unsigned long long>(frame_));
        return std::string(prefix);
    });
}

World::~World() {
    // Systems drop their state quietly first, so teardown sends no trigger exits and the like.
    for (System* s : ordered_) s->beforeLoad();
    // Repeated until no root is left, since a callback run by the teardown may create new ones.
    while (!roots_.empty()) {
        std::vector<GameObject*> newestFirst;
        for (auto r = roots_.rbegin(); r != roots_.rend(); ++r) newestFirst.push_back(r->get());
        destroyRoots(newestFirst);
    }
    // Systems go after the objects, so onDestroy can still reach them.
    systems_.clear();
    if (currentWorld == this) {
        currentWorld = nullptr;
        setLogClock(nullptr);
    }
}

World* World::current() { return currentWorld; }

// ---- Objects ---------------------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        ++GameObject::structureChanges_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    // With a build open the object is only noted; otherwise it is activated before the caller gets
    // it. A root counts as having an active parent.
    if (building_ > 0) built_.push_back(raw);
    else raw->updateActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
    return raw;
}

void World::beginBuild() { ++building_; }

void World::endBuild() {
    // Builds nest, and only the outermost end wakes anything. The count is 0 from here on, which
    // lets refresh act again.
    if (--building_ > 0) return;
    std::vector<GameObject*> built;
    // Swapped out first: a callback below may open a build of its own, which fills built_ anew.
    built.swap(built_);
    const std::unordered_set<const GameObject*> wasBuilt(built.begin(), built.end());
    for (GameObject* o : built) {
        // Only the tops of what was built: their descendants follow through the hierarchy.
        if (!o->parent_ || !wasBuilt.count(o->parent_))
            o->updateActiveInHierarchy(o->parent_ ? o->parent_->activeInHierarchy() : true);
    }
    std::vector<Component*> added;
    added.swap(builtComponents_);
    // awoken_ and live_ keep a component that the pass above already reached from being woken or
    // enabled twice.
    for (Component* c : added) refresh(*c, true);
}

void World::destroy(GameObject* object, float delay) {
    if (!object) return;
    // Due in game time, so a time scale of 0 holds the destroy off for as long as it lasts.
    if (delay > 0.0f) timedDestroys_.push_back({object, time_ + double(delay)});
    else destroyQueue_.emplace_back(object);
}

void World::destroyTree(GameObject& o) {
    // Tell the object and everything below it first, then free it in one go.
    const bool wasActive = o.activeInHierarchy_;
    o.destroyed_ = true;
    // For an active parent P with an active child C the calls run: P onDisable, C onDisable, C
    // onDestroy, P onDestroy. The flag is cleared first because refresh derives the live state
    // from it.
    if (wasActive) {
        o.activeInHierarchy_ = false;
        for (size_t i = 0; i < o.components_.size(); ++i) refresh(*o.components_[i], true);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroyTree(*o.children_[i]);
    for (auto& c : o.components_) {
        if (c->isBehaviour_) {
            auto& b = static_cast<Behaviour&>(*c);
            // Needed even after refresh above: an object that was already inactive skipped it, and
            // refresh never drops delayed calls.
            scheduler_.stopAll(b);
            scheduler_.dropInvokes(b);
        }
        // A component whose object was never active got no awake, so it gets no onDestroy either.
        if (c->awoken_) c->onDestroy();
    }
}

void World::destroyImmediate(GameObject* object) {
    // destroyed_ is set before any callback runs, so a callback that destroys the same object
    // again stops here.
    if (!object || object->destroyed_) return;
    destroyTree(*object);
    // Must come before the object is freed, as it follows parent links through it.
    if (building_ > 0) forgetBuilt(*object);
    if (sweeping_ > 0 && !object->parent_) return;  // freed when the sweep ends
    std::unique_ptr<GameObject> owned = takeFromParent(*object);
    owned.reset();
}

// A search and an erase for each root in turn would make a scene of n roots cost n squared.
// Until the one pass, the roots told stay in place (destroyed, inactive), so no callback
// meets a freed object or a gap in the list.
void World::destroyRoots(const std::vector<GameObject*>& doomed) {
    ++sweeping_;
    for (GameObject* o : doomed) destroyImmediate(o);
    // A callback may start a sweep inside this one; only the outermost frees. Going by the flag
    // rather than by the list given, it also takes roots that callbacks destroyed meanwhile.
    if (--sweeping_ > 0) return;
    std::erase_if(roots_, [](const std::unique_ptr<GameObject>& r) { return r->destroyed_; });
    // During an update walk this is left to the walk's end, because closing up the list would
    // shift slots under its index.
    if (!iterating_) compactUpdaters();
}

void World::forgetBuilt(const GameObject& gone) {
    // Objects destroyed while a build is open must not be woken when it ends.
    auto within = [&](const GameObject* o) {
        for (; o; o = o->parent_)
            if (o == &gone) return true;
        return false;
    };
    std::erase_if(built_, within);
    std::erase_if(builtComponents_, [&](const Component* c) { return within(c->object_); });
}

std::unique_ptr<GameObject> World::takeFromParent(GameObject& object) {
    std::unique_ptr<GameObject> out;
    if (object.parent_) {
        // Ownership passes to the caller through out; dropping the result frees the object and its
        // children.
        object.parent_->detachChild(&object, out);
        return out;
    }
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &object) {
            out = std::move(*it);
            roots_.erase(it);
            break;
        }
    return out;
}

void World::adoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

GameObject* World::find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    if (pathOrName.front() == '/') {
        std::string_view rest = pathOrName.substr(1);
        const size_t slash = rest.find('/');
        // "/A/B/C" splits into top "A" and the path "B/C", which is looked up below that root.
        const std::string_view top = rest.substr(0, slash);
        for (const auto& r : roots_)
            if (r->name == top) {
                if (slash == std::string_view::npos) return r.get();
                // Several roots may share a name, so a root without the rest of the path does not
                // end the search.
                if (GameObject* found = r->find(rest.substr(slash + 1))) return found;
            }
        return nullptr;
    }
    for (const auto& r : roots_)
        if (GameObject* found = findNamed(*r, pathOrName)) return found;
    return nullptr;
}

GameObject* World::findNamed(GameObject& o, std::string_view name) {
    if (o.name == name) return &o;
    for (const auto& c : o.children_)
        if (GameObject* found = findNamed(*c, name)) return found;
    return nullptr;
}

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // The size is read again each turn, so roots added by a visit are visited too.
    for (size_t i = 0; i < roots_.size(); ++i) visitTree(*roots_[i], visit);
}

void World::visitTree(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    // By index: a visit may add children.
    for (size_t i = 0; i < o.children_.size(); ++i) visitTree(*o.children_[i], visit);
}

std::vector<GameObject*> World::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        // Inactive objects are left out here, while find returns them as well.
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

Material* World::material(const std::string& name) {
    auto& m = materials_[name];
    // Made on the first request; later requests for the name share the same material.
    if (!m) m = std::make_unique<Material>(name);
    return m.get();
}

// ---- Lifecycle -------------------------------------------------------------------------

void World::refresh(Component& c, bool hierarchyChanged) {
    if (building_ > 0) return;
    GameObject& o = *c.object_;
    // awake depends on the object alone: a disabled component on an active object is awoken but
    // not enabled. The flag is set first so that a refresh from inside awake does not call it
    // again.
    if (o.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Worked out after awake, which may itself have changed either flag.
    const bool live = o.activeInHierarchy_ && c.enabled_;
    if (live != c.live_) {
        c.live_ = live;
        if (c.isBehaviour_) {
            if (live) addUpdater(static_cast<Behaviour&>(c));
            else removeUpdater(static_cast<Behaviour&>(c));
        }
        if (live) c.onEnable();
        else c.onDisable();
    }
    // Deactivating an object ends the sequences of its behaviours; disabling one does not.
    if (hierarchyChanged && c.isBehaviour_ && !o.activeInHierarchy_) scheduler_.stopAll(static_cast<Behaviour&>(c));
}

void World::addUpdater(Behaviour& b) {
    Slot s{b.instanceId(), &b};
    // Inserting now would shift the slots under the walk's index, so the newcomer joins when the
    // walk ends.
    if (iterating_) {
        updatersAdded_.push_back(s);
        return;
    }
    auto at = std::lower_bound(updaters_.begin(), updaters_.end(), s.id,
                               [](const Slot& x, uint64_t id) { return x.id < id; });
    // A slot emptied during a sweep keeps its id and is filled again in place, which keeps ids
    // unique in the list.
    if (at != updaters_.end() && at->id == s.id) at->behaviour = &b;
    else updaters_.insert(at, s);
}

void World::removeUpdater(Behaviour& b) {
    // A behaviour enabled and disabled within one walk is still in this list; emptying its entry
    // keeps it from being added later.
    for (auto& s : updatersAdded_)
        if (s.behaviour == &b) s.behaviour = nullptr;
    auto at = std::lower_bound(updaters_.begin(), updaters_.end(), b.instanceId(),
                               [](const Slot& x, uint64_t id) { return x.id < id; });
    if (at == updaters_.end() || at->id != b.instanceId()) return;
    // While the list is walked, or many roots go at once, the slot is emptied and the list
    // closed up once afterwards.
    if (iterating_ || sweeping_ > 0) {
        at->behaviour = nullptr;
        updatersDirty_ = true;
    } else {
        updaters_.erase(at);
    }
}

size_t World::updatingCount() const {
    return size_t(std::count_if(updaters_.begin(), updaters_.end(), [](const Slot& s) { return s.behaviour; }));
}

void World::compactUpdaters() {
    // Must run with iterating_ false, or addUpdater would append to the very list being read
    // below. Empty slots go first, so a behaviour switched off and on during a walk gets a fresh
    // slot at its id's place.
    if (updatersDirty_) {
        std::erase_if(updaters_, [](const Slot& s) { return s.behaviour == nullptr; });
        updatersDirty_ = false;
    }
    if (!updatersAdded_.empty()) {
        for (const Slot& s : updatersAdded_)
            if (s.behaviour) addUpdater(*s.behaviour);
        updatersAdded_.clear();
    }
}

void World::runStartsAndUpdates() {
    iterating_ = true;
    // A pass of its own, so every start in the list comes before the first update. started_ is
    // never cleared here, so enabling a behaviour again does not start it again.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Behaviour* b = updaters_[i].behaviour;
        if (b && !b->started_) {
            b->started_ = true;
            b->start();
        }
    }
    for (size_t i = 0; i < updaters_.size(); ++i)
        if (Behaviour* b = updaters_[i].behaviour) b->update();
    iterating_ = false;
    compactUpdaters();
}

void World::runLateUpdates() {
    iterating_ = true;
    for (size_t i = 0; i < updaters_.size(); ++i)
        if (Behaviour* b = updaters_[i].behaviour) b->lateUpdate();
    iterating_ = false;
    compactUpdaters();
}

// ---- Scenes ----------------------------------------------------------------------------

void World::setSceneLoader(SceneLoader loader, int sceneCount) {
    loader_ = std::move(loader);
    sceneCount_ = sceneCount;
}

bool World::loadScene(int buildIndex) {
    if (!loader_ || buildIndex < 0 || buildIndex >= sceneCount_) {
        log("loadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // The last valid request before the next frame wins; a bad index leaves an earlier one
    // standing.
    pendingScene_ = buildIndex;
    return true;
}

void World::runPendingLoad() {
    if (pendingScene_ < 0) return;
    const int index = pendingScene_;
    // Cleared before any callback or the loader runs, so a load they ask for is kept for the next
    // frame.
    pendingScene_ = -1;
    for (System* s : ordered_) s->beforeLoad();
    std::vector<GameObject*> doomed;
    for (const auto& r : roots_)
        if (!r->dontDestroyOnLoad) doomed.push_back(r.get());
    destroyRoots(doomed);
    // Set before the loader runs and kept if it fails, so reloadScene then tries the same scene
    // again.
    activeScene_ = index;
    paused_ = false;
    if (!loader_(*this, index)) log("loadScene: scene " + std::to_string(index) + " failed to load");
}

void World::runDeferredDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        // The margin absorbs rounding: thirty steps of 1/60 may sum to just under 0.5, which would
        // otherwise cost a 0.5 second delay one more frame.
        if (timedDestroys_[i].due <= time_ + 1e-6) {
            destroyQueue_.push_back(timedDestroys_[i].object);
            // The next entry slides into place i, so the index stays.
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // By index, as onDestroy may queue more objects; those go in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) destroyImmediate(o);
    destroyQueue_.clear();
}

// ---- Frame -----------------------------------------------------------------------------

void World::setTimeScale(float scale) { timeScale_ = std::max(scale, 0.0f); }

void World::addSystem(std::type_index key, std::unique_ptr<System> s) {
    System* raw = s.get();
    systems_.emplace(key, std::move(s));
    // upper_bound places a system behind those of equal order: adding a 0 to 0, 10 gives 0, 0, 10
    // with the new one second.
    auto at = std::upper_bound(ordered_.begin(), ordered_.end(), raw,
                               [](const System* a, const System* b) { return a->order() < b->order(); });
    ordered_.insert(at, raw);
}

void World::frame(double realDelta) {
    // Set each frame, so that with several worlds the static-style calls reach the one now
    // running.
    currentWorld = this;
    ++frame_;
    unscaledDelta_ = float(realDelta);
    // Summed in double: float steps would drift a whole step within minutes.
    const double delta = realDelta * double(timeScale_);
    delta_ = float(delta);
    // At time scale 0 this adds nothing, yet all the steps below still run, with a delta of 0.
    time_ += delta;

    runPendingLoad();  // 1
    input_.apply();    // 2
    // By index: a hook may ask for a new system, which grows ordered_.
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->applyInput();
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->physicsStep(delta_);  // 3
    runStartsAndUpdates();                                                          // 4
    scheduler_.resumeTimed();                                                       // 5
    scheduler_.runDelayedCalls();                                                   // 6
    runLateUpdates();                                                               // 7
    scheduler_.resumeEndOfFrame();                                                  // 8
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->endOfFrame();
    // Comes after every step that runs game code, so an object passed to destroy without a delay
    // stays usable for the rest of the frame.
    runDeferredDestroys();
    input_.endFrame();
    store_->retryHeldBack();  // what a busy store held back; it does not wait
}

}  // namespace engine
