// The host's queries: read-only copies of what a player can see, for shells that must not
// walk the world themselves.
#include "engine/actors/StaticSolids.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Climbs from the object to its root, putting each name in front of what is there: Child first
// gives "/Child", then its parent Root makes it "/Root/Child". Siblings that share a name get the
// same path.
std::string pathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o; o = o->parent()) path.insert(0, "/" + o->name);
    return path;
}

// Goes by component order and passes over colliders that are disabled or on an inactive object, so
// a later one can supply the bounds. Null when none is left.
const Collider* firstCollider(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->isActiveAndEnabled())
            return collider;
    return nullptr;
}

ObjectView viewOf(const GameObject& o) {
    ObjectView v;
    v.path = pathOf(o);
    v.name = o.name;
    v.active = o.activeInHierarchy();
    v.position = o.position();
    v.forward = o.forward();
    v.right = o.right();
    v.localScale = o.localScale();
    // With no enabled collider the bounds stay at zero, which is a real position too, so readers
    // must look at hasBounds first.
    if (const Collider* c = firstCollider(o)) {
        v.hasBounds = true;
        c->worldBounds(v.boundsMin, v.boundsMax);
    }
    v.center = UiSystem::centerOf(o);
    if (const auto* text = o.getComponent<Text>()) v.text = text->text;
    else if (const auto* field = o.getComponent<InputField>()) v.text = field->text;
    if (const auto* source = o.getComponent<AudioSource>())
        v.heard = source->isPlaying() ? o.world().system<MediaSystem>().audibleVolume(*source) : 0.0f;
    return v;
}

}  // namespace

std::optional<ObjectView> Host::object(std::string_view pathOrName) const {
    // A host that has not booted and a name that matches nothing both end as an empty result.
    const GameObject* o = world_ ? world_->find(pathOrName) : nullptr;
    if (!o) return std::nullopt;
    return viewOf(*o);
}

std::string Host::widgetAt(glm::vec2 point) const {
    const GameObject* o = world_ ? world_->system<UiSystem>().widgetAt(point) : nullptr;
    return o ? pathOf(*o) : std::string();
}

FieldReading Host::field(std::string_view pathOrName, const std::string& component, const std::string& field) const {
    const GameObject* o = world_ ? world_->find(pathOrName) : nullptr;
    // An empty FieldReading already says Missing::Object, which also covers the time before boot.
    if (!o) return {};
    for (const auto& c : o->components()) {
        // The first component of the type settles the answer, even when it lacks the field; a
        // second one of the same type is not read.
        if (c->type().name != component) continue;
        const FieldInfo* f = c->type().field(field);
        if (!f) return {FieldReading::Missing::Field, {}};
        return {FieldReading::Missing::Nothing, f->get(*c).dump()};
    }
    return {FieldReading::Missing::Component, {}};
}

std::optional<JoystickView> Host::joystick() const {
    std::optional<JoystickView> found;
    if (!world_) return found;
    world_->forEachObject([&](GameObject& o) {
        // The walk goes on after a match, so later objects must return here or the last stick
        // would replace the first.
        if (found) return;
        const auto* stick = o.getComponent<Joystick>();
        if (stick && stick->isActiveAndEnabled()) found = JoystickView{pathOf(o), UiSystem::centerOf(o), stick->radius};
    });
    return found;
}

float Host::timeScale() const { return world_ ? world_->timeScale() : 1.0f; }

std::map<std::string, StoreValue> Host::storedSettings() const {
    return world_ ? world_->store().entries() : std::map<std::string, StoreValue>{};
}

// Before boot there is no store and so nothing unsaved, which counts as success.
bool Host::settingsSaved() { return !world_ || world_->store().finish(); }

bool Host::callMethod(std::string_view path, const std::string& component, const std::string& method) {
    GameObject* o = world_ ? world_->find(path) : nullptr;
    if (!o) return false;
    // Only the first component of that type gets the call. The engine:: prefix is needed because
    // this member hides the free function of the same name.
    for (const auto& c : o->components())
        if (c->type().name == component) return engine::callMethod(*c, method);
    return false;
}

// Without the engine:: prefix the call would find this member and recurse without end.
void Host::log(const std::string& line) const { engine::log(line); }

bool Host::sceneLoading() const { return world_ && world_->sceneLoadPending(); }

// Gives one box per collider, not per object: an object with two static colliders appears twice
// under the same path.
std::vector<SolidBox> Host::solids() const {
    std::vector<SolidBox> out;
    if (!world_) return out;
    world_->forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !staticSolid(*collider)) continue;
            SolidBox& box = out.emplace_back();
            box.path = pathOf(o);
            collider->worldBounds(box.min, box.max);
        }
    });
    return out;
}

}  // namespace engine
