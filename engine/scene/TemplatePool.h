#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Template;

// Copies of templates that come and go all the time (hit effects, ejected shells). A copy put
// back leaves the scene, inactive, and the next take of its template wakes it again instead
// of building a new one from the template's data. Out of the scene nothing sees it: not the
// hierarchy, the queries, the snapshot or the state hash. A copy taken again goes last among
// the roots, as a new one would.
//
// A copy comes back as it was made as far as the engine's own parts go: the local poses of
// its objects (then the root is put where asked) and onEnable for every component, which
// starts an animation that plays automatically from the beginning and gives a rigid body at
// rest. Awake ran once, when the copy was made, so a behaviour on a template that is taken
// again does its per-copy work in onEnable, and resets whatever else it changes on its copy.
//
// A scene load ends the pool: its copies go with the scene's objects.
class TemplatePool : public System {
public:
    explicit TemplatePool(World& world) : world_(world) {}
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // A copy of the template at a world pose; null when the template builds nothing.
    GameObject* take(const Template& t, glm::vec3 position, glm::quat rotation);
    // Back to the pool after `delay` seconds of game time, at the end of that frame, as
    // World::destroy would remove it then. What the pool did not make is destroyed.
    void putBack(GameObject* copy, float delay = 0.0f);

    // Copies in the scene and copies kept for reuse, for tests and benchmarks.
    size_t inUse() const;
    size_t kept() const;

    void beforeLoad() override;
    void endOfFrame() override;

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Copy {
        Ref<GameObject> object;            // while in the scene
        std::unique_ptr<GameObject> held;  // while kept
        std::vector<Pose> poses;           // as made, depth first
        bool active = true;                // the root's own flag as made
        bool due = false;                  // put back at `when`
        double when = 0.0;
    };
    struct Kind {
        Ref<Template> of;
        std::vector<Copy> inUse;
        std::vector<Copy> kept;
    };

    size_t kindOf(const Template& t);
    GameObject* reuse(size_t kind, glm::vec3 position, glm::quat rotation);
    void keep(size_t kind, size_t index);
    static void recordPoses(const GameObject& o, std::vector<Pose>& out);
    static void restorePoses(GameObject& o, const std::vector<Pose>& poses, size_t& next);

    World& world_;
    std::vector<Kind> kinds_;
};

}  // namespace engine
