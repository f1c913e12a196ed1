#pragma once
// Scene files: JSON documents that build a world's objects (content/FORMAT.md has the same
// description with examples).
//
//   {"name": "menu", "buildIndex": 1, "objects": [Object...], "templates": [Object...]}
//
// Object:
//   {"id": "unique in the file (optional)", "name": "required", "tag": "Untagged", "layer": 0..31,
//    "active": true, "position": [x, y, z], "rotation": [x, y, z] (euler degrees, local),
//    "scale": [x, y, z], "children": [Object...],
//    "components": [{"type": "TypeName", "enabled": true, "<field>": value, ...}]}
//   position, rotation and scale are local to the parent. Children nest at most 100 levels
//   deep; numbers must fit a double.
//
// Field values by kind: bool, int (whole numbers only), float, string, vec2 [x, y], vec3,
// colour ([r, g, b], [r, g, b, a] from 0 to 1, "#rrggbb", "#rrggbbaa"), clip / sprite /
// texture / material by name, object by id (or null), component by object id (its first
// component of the field's type) or {"id": ..., "component": "Type"}, template by id,
// bindings (see engine/core/Binding.h), arrays of any of these.
//
// Loading runs in two passes inside World::beginBuild / endBuild: every object and component
// is created first, then fields are set, so references may point forward; endBuild then
// gives awake and onEnable in file order. Every fault is collected, each naming the file,
// the object path, the component and the field:
//   menu.json: /Canvas/Play: Button.onClick: entry 0: unknown id 'menuRot'
// A file with any fault leaves nothing in the world.
//
// Templates: each entry of "templates" is an object description with a required "id". It is
// validated at load (built once and thrown away) but not instantiated; a field of kind
// template names it. Inside a copy, the template's id names the copy's root, and ids resolve
// to objects of that copy first, then to the scene's objects. Object ids and template ids
// are separate names.
//
// The templates of the files loaded since the world's last scene change, and the scene
// objects they name, are kept by the world's TemplateLibrary system for copies made at run
// time.
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class TemplateLibrary : public System {
public:
    explicit TemplateLibrary(World&) {}
    const Template* find(const std::string& id) const;
    // A scene object that a template names, by its file id; null when unknown or destroyed.
    GameObject* object(const std::string& id) const;
    // Adds a loaded file's templates and the scene objects they name; a later file's id
    // replaces an earlier one.
    void adopt(std::vector<std::unique_ptr<Template>> templates,
               const std::unordered_map<std::string, GameObject*>& ids);
    // The templates and ids belong to the scene that is about to go.
    void beforeLoad() override;

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::unordered_map<std::string, Ref<GameObject>> ids_;
};

// Loads a scene document into the world. Returns every fault; empty means it loaded.
// `file` is the name the messages start with.
std::vector<std::string> loadScene(World& world, const nlohmann::json& doc, const std::string& file);
// Validates a scene document by building it and throwing it away before any object wakes.
std::vector<std::string> checkScene(World& world, const nlohmann::json& doc, const std::string& file);

// Parses scene text; on bad JSON, false with "file: parse error at line L, column C: ...";
// a number beyond double range or nesting beyond 800 levels is bad JSON too.
bool parseScene(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

// Builds a copy of a template at run time, at a world position and rotation, and wakes it.
// Faults (a scene object it names has been destroyed) are logged; that field keeps its
// default.
GameObject* instantiate(World& world, const Template& t, glm::vec3 position, glm::quat rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
