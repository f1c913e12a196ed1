#include "engine/scene/SceneFile.h"

#include <deque>

#include "engine/core/Log.h"

namespace engine {

// ---- Template library ---------------------------------------------------------------------

const Template* TemplateLibrary::find(const std::string& id) const {
    auto it = templates_.find(id);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject* TemplateLibrary::object(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.get();
}

void TemplateLibrary::adopt(std::vector<std::unique_ptr<Template>> templates,
                            const std::unordered_map<std::string, GameObject*>& ids) {
    // Assigning over an id that is already present destroys the template it held, so a pointer
    // from find() is good only until that id is adopted again or beforeLoad() runs.
    for (auto& t : templates) templates_[t->id] = std::move(t);
    for (const auto& [id, o] : ids) ids_[id] = o;
}

void TemplateLibrary::beforeLoad() {
    templates_.clear();
    ids_.clear();
}

// ---- Building -----------------------------------------------------------------------------

namespace {

const char* const sceneKeys[] = {"name", "buildIndex", "objects", "templates"};
constexpr int layerCount = 32;
// Building, destroying and walking a hierarchy recurse once per level, so the depth of
// `children` is bounded well inside any stack; the content nests a handful of levels.
constexpr int maxChildDepth = 100;
// Copying and printing a document also recurse, so parsing stops at a nesting that no scene
// within the depth above can reach.
constexpr int maxJsonDepth = 8 * maxChildDepth;

bool knownSceneKey(const std::string& key) {
    for (const char* k : sceneKeys)
        if (key == k) return true;
    return false;
}

// Where ids resolve: this file (or template copy) first, then the enclosing scene, then (for
// copies made at run time) the scene objects the library kept.
struct Scope {
    std::string label;  // goes before object paths in messages
    // Filled in pass 1 and read in pass 2. Plain pointers are enough because build() destroys
    // discarded objects only after the fields are set.
    std::unordered_map<std::string, GameObject*> ids;
    const Scope* outer = nullptr;
};

// Serves a single build. create() makes the hierarchy and queues components in pending_;
// setFields() then hands this Builder to the field setters as their LoadContext, so names in
// fields resolve through object(), templ() and material().
class Builder : public LoadContext {
public:
    Builder(World& world, std::string file, const TemplateLibrary* library)
        : world_(world), file_(std::move(file)), library_(library) {}

    // Searches from the scope of the component being set outwards. If a template field names
    // "player" and the template has no such id, the scene's scope supplies it and `shared` records
    // it, which lets build() pass it to the library. An id in the template itself hides the
    // scene's.
    GameObject* object(const std::string& id) override {
        for (const Scope* s = current_; s; s = s->outer) {
            auto it = s->ids.find(id);
            if (it == s->ids.end()) continue;
            // Copies made at run time will name this scene object too.
            if (s != current_) shared[id] = it->second;
            return it->second;
        }
        // A scene being loaded or checked has no library, so it can name only ids of its own file;
        // instantiate() passes one.
        return library_ ? library_->object(id) : nullptr;
    }
    Template* templ(const std::string& id) override {
        auto it = templates_.find(id);
        if (it != templates_.end()) return it->second;
        // The library hands out const templates while the LoadContext signature asks for a mutable
        // pointer.
        return library_ ? const_cast<Template*>(library_->find(id)) : nullptr;
    }
    Material* material(const std::string& name) override { return world_.material(name); }

    Scope& scope(std::string label, const Scope* outer) {
        Scope& s = scopes_.emplace_back();
        s.label = std::move(label);
        s.outer = outer;
        return s;
    }
    void addTemplate(Template& t) { templates_[t.id] = &t; }

    // Pass 1: the object, its components (fields not yet set) and its children. `list` and
    // `index` say where the description sits, for messages about objects that are not made.
    GameObject* create(const nlohmann::json& desc, GameObject* parent, Scope& scope, const char* list, size_t index);
    // Pass 2: fields of every component created so far, then required and length checks.
    void setFields();

    // For file "menu.json" and a template scope the parts join as: menu.json: template 'row':
    // /Row: unknown key 'foo'. The scene's own scope has an empty label, so there the path follows
    // the file name directly.
    void fault(const Scope& s, const std::string& where, const std::string& message) {
        errors.push_back(file_ + ": " + s.label + where + ": " + message);
    }
    void fault(const Scope& s, const GameObject& o, const std::string& message) { fault(s, o.path(), message); }

    std::vector<std::string> errors;
    // Scene objects that templates name, by id.
    std::unordered_map<std::string, GameObject*> shared;

private:
    // A component waiting for pass 2. `desc` points into the JSON document and `scope` into
    // scopes_, so neither may move or go before setFields() has finished.
    struct Pending {
        Component* component;
        const nlohmann::json* desc;
        const Scope* scope;
    };

    void readObjectKeys(const nlohmann::json& desc, GameObject& o, Scope& scope);
    void readId(const nlohmann::json& value, GameObject& o, Scope& scope);
    void readLayer(const nlohmann::json& value, GameObject& o, const Scope& scope);
    // An object property read like a field of that kind; false (with a fault) when bad.
    template <class T>
    bool readValue(std::string_view key, const nlohmann::json& value, T& out, const GameObject& o, const Scope& scope);
    void createComponents(const nlohmann::json& list, GameObject& o, const Scope& scope);
    void createChildren(const nlohmann::json& list, GameObject& o, Scope& scope);
    void setComponentFields(const Pending& p);
    void checkRequired(const Pending& p, const FieldInfo& f);

    World& world_;
    std::string file_;
    const TemplateLibrary* library_;
    // A deque, because Pending entries and callers hold the addresses of scopes; emplace_back on a
    // vector could move them.
    std::deque<Scope> scopes_;
    // Set for each component in pass 2 and null before it, so scene ids must not be looked up
    // while objects are still being created.
    const Scope* current_ = nullptr;
    // Addresses only: the caller of addTemplate() keeps ownership and must keep the templates
    // alive while fields are set.
    std::unordered_map<std::string, Template*> templates_;
    std::vector<Pending> pending_;
    int depth_ = 0;  // of the children being created
};

// Returns null only for a description that is no object or has no string name; its whole subtree
// is then skipped unchecked. Later faults still return the object, so one run reports as many
// problems as it can. A bad third child of /Canvas is reported as "/Canvas: children[2]".
GameObject* Builder::create(const nlohmann::json& desc, GameObject* parent, Scope& scope, const char* list,
                            size_t index) {
    auto name = desc.is_object() ? desc.find("name") : desc.end();
    if (!desc.is_object() || name == desc.end() || !name->is_string()) {
        std::string where = (parent ? parent->path() + ": " : "") + list + "[" + std::to_string(index) + "]";
        fault(scope, where, "expected an object with a \"name\" (string)");
        return nullptr;
    }
    GameObject* o = world_.createObject(name->get<std::string>(), parent);
    readObjectKeys(desc, *o, scope);
    return o;
}

void Builder::readObjectKeys(const nlohmann::json& desc, GameObject& o, Scope& scope) {
    using namespace std::string_view_literals;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    for (const auto& [k, value] : desc.items()) {
        const std::string_view key = k;
        if (key == "name"sv) continue;
        if (key == "id"sv) readId(value, o, scope);
        else if (key == "tag"sv) readValue(key, value, o.tag, o, scope);
        else if (key == "layer"sv) readLayer(value, o, scope);
        else if (key == "active"sv) {
            bool active = true;
            if (readValue(key, value, active, o, scope) && !active) o.setActive(false);
        } else if (key == "position"sv) {
            glm::vec3 position = o.localPosition();
            if (readValue(key, value, position, o, scope)) o.setLocalPosition(position);
        } else if (key == "rotation"sv) {
            glm::vec3 euler{0.0f};
            if (readValue(key, value, euler, o, scope))
                o.setLocalRotation(glm::quat(glm::radians(euler)));  // as setEulerAngles
        } else if (key == "scale"sv) {
            glm::vec3 scale = o.localScale();
            if (readValue(key, value, scale, o, scope)) o.setLocalScale(scale);
        } else if (key == "components"sv) components = &value;
        else if (key == "children"sv) children = &value;
        else fault(scope, o, "unknown key '" + k + "'");
    }
    // Components before children, so behaviours run parent first.
    if (components) createComponents(*components, o, scope);
    if (children) createChildren(*children, o, scope);
}

// The first object with an id keeps it; a second one raises a fault that names the first.
// Uniqueness holds per scope, so a template may reuse a scene id. A template's own "id" comes
// through here as well, which is how it names the root of each copy.
void Builder::readId(const nlohmann::json& value, GameObject& o, Scope& scope) {
    if (!value.is_string()) return fault(scope, o, std::string("id: expected a string, got ") + value.type_name());
    auto [it, added] = scope.ids.emplace(value.get_ref<const std::string&>(), &o);
    if (!added) fault(scope, o, "id: duplicate id '" + it->first + "' (also on " + it->second->path() + ")");
}

void Builder::readLayer(const nlohmann::json& value, GameObject& o, const Scope& scope) {
    int32_t layer = 0;
    if (!readValue("layer", value, layer, o, scope)) return;
    if (layer < 0 || layer >= layerCount)
        fault(scope, o, "layer: layers go from 0 to 31, got " + std::to_string(layer));
    else o.layer = layer;
}

template <class T>
bool Builder::readValue(std::string_view key, const nlohmann::json& value, T& out, const GameObject& o,
                        const Scope& scope) {
    std::string e;
    if (FieldTraits<T>::read(value, out, *this, e)) return true;
    fault(scope, o, std::string(key) + ": " + e);
    return false;
}

// A bad entry is reported and skipped while the rest of the list is still created. Fields are left
// for pass 2, because they may name objects that do not exist yet.
void Builder::createComponents(const nlohmann::json& list, GameObject& o, const Scope& scope) {
    if (!list.is_array()) return fault(scope, o, "components: expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& c = list[i];
        auto bad = [&](const std::string& message) {
            fault(scope, o, "components[" + std::to_string(i) + "]: " + message);
        };
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
            bad("a component needs a \"type\" (string)");
            continue;
        }
        const TypeInfo* info = Registry::global().find(type->get_ref<const std::string&>());
        if (!info) {
            bad("unknown component type '" + type->get<std::string>() + "'");
            continue;
        }
        // A type without a create function is registered but cannot be instantiated.
        if (!info->create) {
            bad(info->name + " is abstract and cannot be added");
            continue;
        }
        Component* added = o.addComponent(*info);
        // Applied now rather than in pass 2, and well before endBuild() wakes anything, so a
        // component disabled in the file is already off by then.
        auto enabled = c.find("enabled");
        if (enabled != c.end()) {
            if (!enabled->is_boolean()) fault(scope, o, info->name + ".enabled: expected true or false");
            else if (!enabled->get<bool>()) added->setEnabled(false);
        }
        pending_.push_back({added, &c, &scope});
    }
}

void Builder::createChildren(const nlohmann::json& list, GameObject& o, Scope& scope) {
    if (!list.is_array()) return fault(scope, o, "children: expected an array");
    // An empty list needs no further level, so it is accepted even at the depth limit.
    if (list.empty()) return;
    // depth_ is 0 while a root's list is read and 1 while the lists of its children are. An object
    // 100 levels below its root may therefore exist, but a non-empty list on it is a fault.
    if (depth_ == maxChildDepth)
        return fault(scope, o, "children: nested deeper than " + std::to_string(maxChildDepth) + " levels");
    ++depth_;
    for (size_t i = 0; i < list.size(); ++i) create(list[i], &o, scope, "children", i);
    --depth_;
}

// Call this only when every object and template of the build has been created: names are resolved
// here, and an entry created later would not be found.
void Builder::setFields() {
    for (const Pending& p : pending_) setComponentFields(p);
    pending_.clear();
}

void Builder::setComponentFields(const Pending& p) {
    current_ = p.scope;
    const TypeInfo& type = p.component->type();
    const GameObject& o = p.component->gameObject();
    std::string e;
    for (const auto& [key, value] : p.desc->items()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* f = type.field(key);
        if (!f) fault(*p.scope, o, type.name + "." + key + ": unknown field");
        else if (!f->set(*p.component, value, *this, e)) fault(*p.scope, o, type.name + "." + key + ": " + e);
        else checkRequired(p, *f);
    }
    for (const FieldInfo& f : type.fields)
        if ((f.required || f.minSize > 0) && p.desc->find(f.name) == p.desc->end()) checkRequired(p, f);
    if (const std::string wrong = p.component->fieldsFault(); !wrong.empty())
        fault(*p.scope, o, type.name + "." + wrong);
}

// Required fields must be given and name objects; arrays the game indexes must be long enough.
void Builder::checkRequired(const Pending& p, const FieldInfo& f) {
    if (!f.required && f.minSize == 0) return;
    const GameObject& where = p.component->gameObject();
    const std::string field = p.component->type().name + "." + f.name + ": ";
    bool given = p.desc->find(f.name) != p.desc->end();
    if (f.required && !given) return fault(*p.scope, where, field + "missing required field (" + f.kind + ")");
    nlohmann::json value = f.get(*p.component);
    if (f.minSize > 0 && value.size() < f.minSize)
        return fault(
            *p.scope, where,
            field + "needs at least " + std::to_string(f.minSize) + " entries, has " + std::to_string(value.size()));
    if (!f.required) return;
    if (value.is_null()) return fault(*p.scope, where, field + "required reference is null");
    if (!f.isArray) return;
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i].is_null())
            fault(*p.scope, where, field + "entry " + std::to_string(i) + ": required reference is null");
}

void checkTopLevel(Builder& b, const Scope& scene, const nlohmann::json& doc) {
    for (const auto& [key, value] : doc.items())
        if (!knownSceneKey(key)) b.fault(scene, "scene", "unknown key '" + key + "'");
    if (doc.contains("name") && !doc["name"].is_string()) b.fault(scene, "scene", "name: expected a string");
    if (doc.contains("buildIndex") && !doc["buildIndex"].is_number_integer())
        b.fault(scene, "scene", "buildIndex: expected an integer");
    for (const char* list : {"objects", "templates"})
        if (doc.contains(list) && !doc[list].is_array())
            b.fault(scene, "scene", std::string(list) + ": expected an array");
}

// A missing or wrongly typed list counts as empty, which lets the build go on and find other
// faults; checkTopLevel() has already reported the wrong type. The static array keeps the returned
// reference valid.
const nlohmann::json& listOf(const nlohmann::json& doc, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? *it : empty;
}

// Keeps the templates and builds each once under its own scope, so its contents are checked
// against the scene; `copies` collects those throwaway roots.
std::vector<std::unique_ptr<Template>> makeTemplates(Builder& b, const Scope& scene, const nlohmann::json& list,
                                                     std::vector<GameObject*>& copies) {
    std::vector<std::unique_ptr<Template>> kept;
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& t = list[i];
        std::string where = "templates[" + std::to_string(i) + "]";
        auto id = t.is_object() ? t.find("id") : t.end();
        if (!t.is_object() || id == t.end() || !id->is_string()) {
            b.fault(scene, where, "a template needs an \"id\" (string)");
            continue;
        }
        if (!seen.emplace(id->get<std::string>(), i).second) {
            b.fault(scene, where, "duplicate template id '" + id->get<std::string>() + "'");
            continue;
        }
        kept.push_back(std::make_unique<Template>(id->get<std::string>(), t));
        // The address stays good while `kept` grows, since the vector moves the unique_ptrs and
        // not the templates they own.
        b.addTemplate(*kept.back());
        // Fields are set in the second pass, when every template of the file is known.
        Scope& s = b.scope("template '" + kept.back()->id + "': ", &scene);
        // Uses the same create() as scene objects, so a template needs a "name" besides its id. If
        // no copy results, a fault has been recorded and the file will not be kept.
        if (GameObject* copy = b.create(t, nullptr, s, "templates", i)) copies.push_back(copy);
    }
    return kept;
}

std::vector<std::string> build(World& world, const nlohmann::json& doc, const std::string& file, bool keep) {
    Builder b(world, file, nullptr);
    Scope& scene = b.scope("", nullptr);
    if (!doc.is_object()) {
        b.fault(scene, "scene", "expected a JSON object");
        return b.errors;
    }
    checkTopLevel(b, scene, doc);
    world.beginBuild();
    std::vector<GameObject*> roots;
    const nlohmann::json& objects = listOf(doc, "objects");
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = b.create(objects[i], nullptr, scene, "objects", i)) roots.push_back(o);
    std::vector<GameObject*> copies;
    auto templates = makeTemplates(b, scene, listOf(doc, "templates"), copies);
    b.setFields();

    std::vector<GameObject*> discard = copies;
    if (keep && b.errors.empty()) world.system<TemplateLibrary>().adopt(std::move(templates), b.shared);
    else discard.insert(discard.end(), roots.begin(), roots.end());
    // What goes must not wake: switched off inside the build, destroyed once it has ended
    // (the world keeps the objects of an open build in a list).
    for (GameObject* o : discard) o->setActive(false);
    world.endBuild();
    world.destroyRoots(discard);
    return b.errors;
}

}  // namespace

std::vector<std::string> loadScene(World& world, const nlohmann::json& doc, const std::string& file) {
    return build(world, doc, file, true);
}

std::vector<std::string> checkScene(World& world, const nlohmann::json& doc, const std::string& file) {
    return build(world, doc, file, false);
}

namespace {

// Whether arrays and objects nest more than `limit` deep, brackets inside strings aside. One
// pass over the text before it is parsed: a parse callback would do, but the parser looks
// through the enclosing array after each value it reports, which makes one long array cost
// its length squared.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

bool parseScene(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
    if (nestsDeeperThan(text, maxJsonDepth)) {
        error = file + ": nested deeper than " + std::to_string(maxJsonDepth) + " levels";
        out = nullptr;
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers beyond double range; nlohmann puts the line and column (if
        // any) after its "[json.exception...] " tag.
        std::string what = e.what();
        size_t tag = what.find("] ");
        error = file + ": " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    out = nullptr;
    return false;
}

GameObject* instantiate(World& world, const Template& t, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    Builder b(world, "template '" + t.id + "'", &world.system<TemplateLibrary>());
    // No outer scope exists at run time: ids missing from the copy go to the library, which kept
    // the scene objects that templates name.
    Scope& local = b.scope("", nullptr);
    world.beginBuild();
    GameObject* root = b.create(t.data(), parent, local, "template", 0);
    // Replaces the position and rotation written in the template, while its scale stays. Placing
    // the root before endBuild() means that components wake with the copy already where it
    // belongs.
    if (root) {
        root->setPosition(position);
        root->setRotation(rotation);
    }
    b.setFields();
    world.endBuild();
    // Unlike build(), nothing is discarded here: the copy is awake and is returned even when some
    // of its fields could not be set.
    for (const auto& e : b.errors) log(e);
    return root;
}

}  // namespace engine
