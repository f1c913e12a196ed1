/*
 * Keeps the described component types by name, and uses those descriptions to call methods and
 * read field values from JSON. The registry owns the type records; callMethod picks a method from
 * the target's type and checks the argument before calling it. The FieldTraits readers check the
 * JSON kind, convert, and report bad input by returning false with a message in `e`. Names of
 * materials, templates and objects are resolved through the LoadContext the caller passes in.
 */
#include "engine/core/Registry.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// ---- Registry -----------------------------------------------------------------------------

Registry& Registry::global() {
    // Built on the first call, so code that registers types during static initialisation finds it
    // ready whatever the order of the source files.
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

TypeInfo& Registry::add(const std::string& name) {
    // operator[] inserts an empty slot for a new name, so a null slot means the name was not known
    // before.
    auto& slot = types_[name];
    if (slot) {
        // Two classes under one name: the later description wins, so the mistake shows up
        // as that type's fields rather than as duplicates.
        log("Registry: type '" + name + "' registered twice");
        // The record itself stays, with its index, so TypeInfo pointers handed out earlier remain
        // valid; pointers to its fields and methods do not.
        slot->fields.clear();
        slot->methods.clear();
        return *slot;
    }
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    // The new slot is already counted in size(), hence the minus one: the first type gets 0, the
    // second 1.
    slot->index = types_.size() - 1;
    return *slot;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    out.reserve(types_.size());
    // Map order, so the list is sorted by name and a position in it is not the type's index.
    for (const auto& [name, type] : types_) out.push_back(type.get());
    return out;
}

// The pointer leads into the `fields` vector, so adding a field later can invalidate it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n, bool withArgument) const {
    for (const auto& m : methods)
        if (m.name == n && (m.arg != ArgKind::None) == withArgument) return &m;
    // The fallback may return the form that does not match `withArgument`, so the caller still has
    // to check the argument.
    return method(n);
}

// ---- Calls by name ------------------------------------------------------------------------

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

namespace {

// ArgKind lists Value's alternatives in the same order.
ArgKind kindOf(const Value& v) { return static_cast<ArgKind>(v.index()); }

// Numbers convert both ways (a slider's float drives an int method); nothing else does.
bool fits(ArgKind wanted, const Value& v) {
    ArgKind given = kindOf(v);
    if (wanted == given) return true;
    bool numbers =
        (wanted == ArgKind::Int || wanted == ArgKind::Float) && (given == ArgKind::Int || given == ArgKind::Float);
    return numbers;
}

}  // namespace

bool callMethod(Component& target, std::string_view method, const Value& arg) {
    const TypeInfo& type = target.type();
    // An empty Value asks for the form without an argument. If only a float form exists, the
    // lookup falls back to it and fits() then refuses None for Float, so the method is not called
    // without its number.
    const MethodInfo* m = type.method(method, kindOf(arg) != ArgKind::None);
    if (!m) {
        log(type.name + "." + std::string(method) + ": no such method");
        return false;
    }
    if (!fits(m->arg, arg)) {
        log(type.name + "." + m->name + ": takes " + argKindName(m->arg) + ", given " + argKindName(kindOf(arg)));
        return false;
    }
    m->call(target, arg);
    return true;
}

// ---- Field reads --------------------------------------------------------------------------

namespace {

// Returns false so that a reader can set its message and leave in one statement.
bool fail(std::string& e, std::string message) {
    e = std::move(message);
    return false;
}

// type_name() names the JSON kind, not the value: an array of the wrong length is reported as "got
// array".
bool expected(std::string& e, const char* what, const nlohmann::json& j) {
    return fail(e, std::string("expected ") + what + ", got " + j.type_name());
}

// A number that fits a float, or the fault the float field and the vectors share.
bool readFloat(const nlohmann::json& j, float& out, std::string& e) {
    // The caller must have checked is_number(): get<double>() throws on other kinds.
    const double v = j.get<double>();
    // Compared as a double before narrowing, because casting a value beyond float's range is
    // undefined; 1e39 is refused here.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return fail(e, j.dump() + " is out of range for a float");
    out = static_cast<float>(v);
    return true;
}

// Writes `count` consecutive floats from `out`, one at a time, so a bad later entry leaves the
// earlier ones written. A caller that needs all or nothing passes a temporary, as the colour
// reader does.
bool readFloats(const nlohmann::json& j, float* out, size_t count, const char* what, std::string& e) {
    if (!j.is_array() || j.size() != count) return expected(e, what, j);
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return expected(e, what, j);
        if (!readFloat(j[i], out[i], e)) return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHexColour(const std::string& s, glm::vec4& out) {
    // '#' plus three or four pairs of digits.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Starts at 1 so that the six-digit form comes out opaque.
    glm::vec4 c{1.0f};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]);
        int lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // Each pair is one channel: "#ff8000" gives 255, 128 and 0, so 1.0, about 0.502 and 0.0.
        c[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = c;
    return true;
}

}  // namespace

bool FieldTraits<bool>::read(const nlohmann::json& j, bool& out, LoadContext&, std::string& e) {
    if (!j.is_boolean()) return expected(e, "true or false", j);
    out = j.get<bool>();
    return true;
}

bool FieldTraits<int32_t>::read(const nlohmann::json& j, int32_t& out, LoadContext&, std::string& e) {
    if (!j.is_number()) return expected(e, "an integer", j);
    double v = j.get<double>();
    // A whole number written as a float is accepted: 3.0 reads as 3, while 3.5 fails.
    if (j.is_number_float() && v != std::floor(v)) return fail(e, "expected an integer, got " + j.dump());
    // Unsigned values are compared as integers, the rest as doubles, which hold both int32 limits
    // exactly. 2147483648 is refused, -2147483648 passes.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                               : v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return fail(e, j.dump() + " is out of range for an int");
    out = j.is_number_float() ? static_cast<int32_t>(v) : static_cast<int32_t>(j.get<int64_t>());
    return true;
}

bool FieldTraits<float>::read(const nlohmann::json& j, float& out, LoadContext&, std::string& e) {
    if (!j.is_number()) return expected(e, "a number", j);
    return readFloat(j, out, e);
}

bool FieldTraits<std::string>::read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& e) {
    if (!j.is_string()) return expected(e, "a string", j);
    out = j.get<std::string>();
    return true;
}

bool FieldTraits<glm::vec2>::read(const nlohmann::json& j, glm::vec2& out, LoadContext&, std::string& e) {
    return readFloats(j, &out.x, 2, "[x, y]", e);
}

bool FieldTraits<glm::vec3>::read(const nlohmann::json& j, glm::vec3& out, LoadContext&, std::string& e) {
    return readFloats(j, &out.x, 3, "[x, y, z]", e);
}

bool FieldTraits<glm::vec4>::read(const nlohmann::json& j, glm::vec4& out, LoadContext&, std::string& e) {
    static const char* form = "a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    if (j.is_string()) {
        if (!readHexColour(j.get<std::string>(), out))
            return fail(e, std::string("expected ") + form + ", got " + j.dump());
        return true;
    }
    // Filled apart from `out`, so a wrong entry or a channel out of range leaves the field as it
    // was. Alpha keeps this 1 when three numbers are given.
    glm::vec4 c{1.0f};
    // Whatever is not an array of four is asked for as three, so other lengths and kinds fail with
    // the message that lists the accepted forms.
    if (!readFloats(j, &c.x, j.is_array() && j.size() == 4 ? 4 : 3, form, e)) return false;
    // Both ends are allowed; channels given as 0 to 255, such as [255, 0, 0], are refused.
    for (int i = 0; i < 4; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) return fail(e, "colour channels go from 0 to 1, got " + j.dump());
    out = c;
    return true;
}

bool FieldTraits<Ref<Material>>::read(const nlohmann::json& j, Ref<Material>& out, LoadContext& c, std::string& e) {
    // null clears the reference and counts as a successful read; the `required` flag is not looked
    // at here.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return expected(e, "a material name", j);
    Material* m = c.material(j.get<std::string>());
    if (!m) return fail(e, "unknown material '" + j.get<std::string>() + "'");
    out = m;
    return true;
}

// Writes what read() takes: the name, or null for an empty reference.
nlohmann::json FieldTraits<Ref<Material>>::write(const Ref<Material>& v) {
    return v ? nlohmann::json(v->name) : nlohmann::json();
}

bool FieldTraits<Ref<Template>>::read(const nlohmann::json& j, Ref<Template>& out, LoadContext& c, std::string& e) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return expected(e, "a template id", j);
    // Resolved into a local first, so an unknown id leaves the field's old reference in place.
    Template* t = c.templ(j.get<std::string>());
    if (!t) return fail(e, "unknown template '" + j.get<std::string>() + "'");
    out = t;
    return true;
}

nlohmann::json FieldTraits<Ref<Template>>::write(const Ref<Template>& v) {
    return v ? nlohmann::json(v->id) : nlohmann::json();
}

// ---- References ---------------------------------------------------------------------------

bool readObjectRef(const nlohmann::json& j, GameObject*& out, LoadContext& c, std::string& e) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return expected(e, "an object id", j);
    // get_ref avoids a copy but throws unless the value is a string, so the check above must come
    // first.
    const std::string& id = j.get_ref<const std::string&>();
    // `out` becomes null when the id is unknown, so callers pass a local pointer and copy it to
    // the field on success.
    out = c.object(id);
    if (!out) return fail(e, "unknown id '" + id + "'");
    return true;
}

// Yields just the object that holds the component. Picking the component on it is left to the
// caller, who can get the wanted type from requestedComponentType.
bool readComponentRef(const nlohmann::json& j, GameObject*& holder, LoadContext& c, std::string& e) {
    if (!j.is_object()) return readObjectRef(j, holder, c, e);
    // Unknown keys are refused so that a misspelt "component" is reported instead of being
    // silently ignored.
    for (const auto& [key, value] : j.items())
        if (key != "id" && key != "component") return fail(e, "unknown key '" + key + "' in a component reference");
    if (!j.contains("id")) return fail(e, "a component reference needs an \"id\"");
    const std::string* type = requestedComponentType(j);
    // requestedComponentType returns null both for a missing key and for a non-string, so
    // contains() tells them apart. It also guards j["component"], since indexing a const object by
    // a missing key is undefined.
    if (j.contains("component") && !type) return expected(e, "a component type name", j["component"]);
    // Checks that the type is registered by now, not that the object has such a component.
    if (type && !Registry::global().find(*type)) return fail(e, "unknown component type '" + *type + "'");
    return readObjectRef(j["id"], holder, c, e);
}

// The pointer leads into `j` and is valid only while `j` lives unchanged.
const std::string* requestedComponentType(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto it = j.find("component");
    if (it == j.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

nlohmann::json writeObjectRef(const GameObject* o) { return o ? nlohmann::json(o->path()) : nlohmann::json(); }

}  // namespace engine
