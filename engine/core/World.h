#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Store.h"

namespace engine {

// An engine system (physics, interface, media, ...) with hooks at fixed frame steps.
class System {
public:
    virtual ~System() = default;
    virtual void applyInput() {}              // step 2
    virtual void physicsStep(float delta) {}  // step 3
    virtual void beforeLoad() {}              // step 1, before the old scene goes
    virtual void endOfFrame() {}              // step 8
    // Lower runs first within a step.
    virtual int order() const { return 0; }
};

// Holds the running scene, the clock, the scheduler and the engine's systems.
class World {
public:
    explicit World(std::unique_ptr<Store> store = nullptr, uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame runs (or the last one created); for the game's static-style
    // calls such as loading a scene or changing the time scale.
    static World* current();

    // ---- Objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame (or after the delay in game time).
    void destroy(GameObject* object, float delay = 0.0f);
    // At once: for scene unloads and tests. Not from inside a behaviour of that object.
    void destroyImmediate(GameObject* object);
    // Many roots at once, each told in the order given as destroyImmediate tells it; they are
    // freed together afterwards, in one pass over the roots.
    void destroyRoots(const std::vector<GameObject*>& roots);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "/Root/Child" from the top, or a plain name searched depth-first.
    GameObject* find(std::string_view pathOrName) const;
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // While building, new objects get no lifecycle calls; endBuild gives every new root
    // awake and onEnable in creation order.
    void beginBuild();
    void endBuild();
    bool building() const { return building_ > 0; }

    // ---- Scenes by build index
    using SceneLoader = std::function<bool(World&, int buildIndex)>;
    void setSceneLoader(SceneLoader loader, int sceneCount);
    int sceneCount() const { return sceneCount_; }
    // Takes effect at the start of the next frame; false for an index out of range.
    bool loadScene(int buildIndex);
    void reloadScene() { loadScene(activeScene_); }
    int activeSceneIndex() const { return activeScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // ---- Time
    // realDelta in seconds; headless runs pass a fixed 1.0 / 60.0.
    void frame(double realDelta);
    double time() const { return time_; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // The game waits for the player on a dialog (pause, result): shells read it instead of
    // guessing from the time scale, which a frozen game keeps above 0. A scene load clears it.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    uint64_t frameCount() const { return frame_; }

    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Store& store() { return *store_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Material* material(const std::string& name);

    template <class S>
    S& system();
    const std::vector<System*>& systems() const { return ordered_; }

    // ---- Called by components
    void refresh(Component& c, bool hierarchyChanged);
    size_t updatingCount() const;

private:
    friend class GameObject;
    friend class TemplatePool;  // moves its kept copies out of the scene and back
    struct Slot {
        uint64_t id;
        Behaviour* behaviour;
    };
    void addUpdater(Behaviour& b);
    void removeUpdater(Behaviour& b);
    void compactUpdaters();
    void runStartsAndUpdates();
    void runLateUpdates();
    void runPendingLoad();
    void runDeferredDestroys();
    void destroyTree(GameObject& object);
    static GameObject* findNamed(GameObject& object, std::string_view name);
    static void visitTree(GameObject& object, const std::function<void(GameObject&)>& visit);
    void forgetBuilt(const GameObject& gone);
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> takeFromParent(GameObject& object);
    void addSystem(std::type_index key, std::unique_ptr<System> s);

    std::unique_ptr<Store> store_;
    Random random_;
    Input input_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Slot> updaters_;
    std::vector<Slot> updatersAdded_;
    bool iterating_ = false;
    bool updatersDirty_ = false;
    int building_ = 0;
    int sweeping_ = 0;  // destroyRoots is telling its roots; they are freed when it ends
    std::vector<GameObject*> built_;
    std::vector<Component*> builtComponents_;  // added to live objects while building
    std::vector<Ref<GameObject>> destroyQueue_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> ordered_;
    std::map<std::string, std::unique_ptr<Material>> materials_;
    SceneLoader loader_;
    int sceneCount_ = 0;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    double time_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    bool paused_ = false;
    uint64_t frame_ = 0;
};

template <class S>
S& World::system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    addSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
}

}  // namespace engine
