/*
 * Reads scene-file bindings into Binding values and runs them when an event fires. Loading checks
 * the call against the registry and the target's components, then reads the argument in the kind
 * that call takes; the first failure ends the read with a message. Running looks up the target and
 * component again, since either may have gone since the load, and logs and skips a call that no
 * longer fits. Kind links the two halves: readCall chooses it and invoke switches on it.
 */
#include "engine/core/Binding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* setActiveName = "GameObject.SetActive";
constexpr const char* enabledName = "Behaviour.enabled";
constexpr const char* playSoundName = "AudioSource.Play";
constexpr const char* soundType = "AudioSource";
constexpr const char* soundMethod = "Play";

// Compares the exact registered type name, so a base type's name does not find a derived
// component. With several of one type, the first in component order wins.
Component* findComponent(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return c.get();
    return nullptr;
}

// For SetActive and PlaySound the member already holds the full name, such as
// "GameObject.SetActive". Enabled gets a short form: component "Door" gives "Door.enabled", not
// "Door.Behaviour.enabled".
std::string label(const Binding& b) {
    if (b.kind == Binding::Kind::Method || b.kind == Binding::Kind::SetField) return b.component + "." + b.member;
    if (b.kind == Binding::Kind::Enabled) return b.component + "." + "enabled";
    return b.member;
}

void skip(const Binding& b, const std::string& why) { logOnce("binding " + label(b) + ": " + why + "; call skipped"); }

// Does not convert: an int 1 is refused and out keeps its old value. An event that offers no value
// fails here too.
bool asBool(const Value& v, bool& out) {
    if (!std::holds_alternative<bool>(v)) return false;
    out = std::get<bool>(v);
    return true;
}

// A component the binding names on its target, or null after logging why.
Component* componentOn(const Binding& b, GameObject& target, std::string_view type) {
    Component* c = findComponent(target, type);
    if (!c) skip(b, std::string("no ") + std::string(type) + " on '" + target.path() + "'");
    return c;
}

void setActive(const Binding& b, GameObject& target, const Value& value) {
    bool on = false;
    if (!asBool(value, on)) return skip(b, "needs a bool");
    target.setActive(on);
}

void setEnabled(const Binding& b, GameObject& target, const Value& value) {
    bool on = false;
    if (!asBool(value, on)) return skip(b, "needs a bool");
    if (Component* c = componentOn(b, target, b.component)) c->setEnabled(on);
}

// The value's presence takes part in the lookup, so a method registered both with and without an
// argument can resolve differently for a plain event and for one that carries a value.
void callOn(const Binding& b, GameObject& target, const Value& value) {
    Component* c = componentOn(b, target, b.component);
    if (!c) return;
    // A form without an argument ignores the event's value (a slider bound to a plain call).
    const MethodInfo* m = c->type().method(b.member, value.index() != 0);
    // If the lookup found nothing, m is null and the value is passed on unchanged.
    callMethod(*c, b.member, m && m->arg == ArgKind::None ? Value{} : value);
}

void setField(const Binding& b, GameObject& target, const Value& value) {
    Component* c = componentOn(b, target, b.component);
    if (!c) return;
    const FieldInfo* f = c->type().field(b.member);
    // One message covers three cases: the field is not registered, it has no assign function, or
    // assign refused the value. The last can happen after a clean load when the value comes from
    // the event.
    if (!f || !f->assign || !f->assign(*c, value)) skip(b, "the value does not fit the field");
}

// The object kept across scene loads that now stands where a destroyed target stood.
GameObject* survivorAt(const std::string& path) {
    World* world = World::current();
    GameObject* o = world && !path.empty() ? world->find(path) : nullptr;
    // An ordinary object at the same path does not count, so the call cannot land on an unrelated
    // object that merely took the place.
    return o && o->dontDestroyOnLoad ? o : nullptr;
}

}  // namespace

// The survivor is looked up on each call and not stored, so target keeps pointing at the original.
// The binding's own argument wins over the event's: with arg 3 and a slider at 0.7, the call gets
// 3.
void Binding::invoke(const Value& eventArg) const {
    GameObject* o = target.get();
    if (!o) o = survivorAt(targetPath);
    if (!o) return skip(*this, "target was destroyed");
    // This refers into the binding or to the caller's value and copies neither, so both must
    // outlive the call. invokeAll ensures the first by running copies.
    const Value& value = hasArg ? arg : eventArg;
    switch (kind) {
        case Kind::SetActive: return setActive(*this, *o, value);
        case Kind::Enabled: return setEnabled(*this, *o, value);
        case Kind::PlaySound:
            if (Component* c = componentOn(*this, *o, soundType)) callMethod(*c, soundMethod);
            return;
        case Kind::SetField: return setField(*this, *o, value);
        case Kind::Method: return callOn(*this, *o, value);
    }
}

void invokeAll(const std::vector<Binding>& bindings, const Value& eventArg) {
    // A call may change or destroy the list it came from; run what was wired when the event fired.
    const std::vector<Binding> calls = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    // Bindings added by one of these calls wait for the next event, and removed ones still run
    // this time. A target destroyed by an earlier call is caught inside invoke.
    for (const auto& b : calls) b.invoke(eventArg);
}

// ---- Scene file form ----------------------------------------------------------------------

namespace {

// Returns false so that a check can set the message and leave in one statement.
bool fail(std::string& e, std::string message) {
    e = std::move(message);
    return false;
}

// Reads the argument as the kind the call takes (not None), so invoking needs no conversion.
bool readArg(const nlohmann::json& j, ArgKind kind, Value& out, LoadContext& c, std::string& e) {
    // Each case reads into a local of the exact type, so the variant holds the alternative that
    // the run-time checks expect; asBool, for example, accepts nothing but a bool. On failure out
    // is left alone.
    switch (kind) {
        case ArgKind::Bool: {
            bool v = false;
            if (!FieldTraits<bool>::read(j, v, c, e)) return false;
            out = v;
            return true;
        }
        case ArgKind::Int: {
            int32_t v = 0;
            if (!FieldTraits<int32_t>::read(j, v, c, e)) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            float v = 0.0f;
            if (!FieldTraits<float>::read(j, v, c, e)) return false;
            out = v;
            return true;
        }
        case ArgKind::String: {
            std::string v;
            if (!FieldTraits<std::string>::read(j, v, c, e)) return false;
            out = std::move(v);
            return true;
        }
        case ArgKind::Object: {
            GameObject* v = nullptr;
            if (!readObjectRef(j, v, c, e)) return false;
            // A null reference is allowed as an argument, unlike as a target.
            out = Ref<GameObject>(v);
            return true;
        }
        case ArgKind::None: break;
    }
    // Reached for None, without a message; the caller rejects an argument for such calls
    // beforehand.
    return false;
}

// The registered type `name` on the target, or false with a message.
bool targetType(const GameObject& target, const std::string& name, const TypeInfo*& out, std::string& e) {
    // Asking the registry first tells a misspelt type apart from a real one that this object
    // lacks.
    out = Registry::global().find(name);
    if (!out) return fail(e, "unknown component type '" + name + "'");
    if (!findComponent(target, name)) return fail(e, "object '" + target.path() + "' has no " + name + " component");
    return true;
}

// Sets the kind, member and argument kind from "method" / "field"; argRequired for engine
// operations, which have no event value to fall back on.
bool readCall(const nlohmann::json& j, const GameObject& target, Binding& out, ArgKind& argKind, bool& argRequired,
              std::string& e) {
    bool hasMethod = j.contains("method");
    // Equal answers mean both keys are present or both are missing, and either is an error.
    if (hasMethod == j.contains("field")) return fail(e, "a binding needs either a \"method\" or a \"field\"");
    const nlohmann::json& name = hasMethod ? j["method"] : j["field"];
    if (!name.is_string()) return fail(e, std::string(hasMethod ? "method" : "field") + ": expected a string");
    out.member = name.get<std::string>();
    // Must come before value() below, which throws when the key exists with another JSON type.
    if (j.contains("component") && !j["component"].is_string()) return fail(e, "component: expected a type name");
    out.component = j.value("component", std::string());
    const TypeInfo* type = nullptr;
    // A dot marks an engine operation, so a component method with a dot in its name could not be
    // bound. Field names are not tested.
    bool engineOp = hasMethod && out.member.find('.') != std::string::npos;
    argRequired = engineOp;
    // Holds for SetActive and Enabled; the other branches replace it.
    argKind = ArgKind::Bool;
    if (engineOp && out.member == setActiveName) {
        out.kind = Binding::Kind::SetActive;
        if (!out.component.empty()) return fail(e, std::string(setActiveName) + " takes no \"component\"");
        return true;
    }
    if (engineOp && out.member == playSoundName) {
        out.kind = Binding::Kind::PlaySound;
        argKind = ArgKind::None;
        argRequired = false;
        if (!out.component.empty()) return fail(e, std::string(playSoundName) + " takes no \"component\"");
        if (!targetType(target, soundType, type, e)) return false;
        // Play is called by name at run time, so its absence is reported here at load.
        if (!type->method(soundMethod)) return fail(e, std::string(soundType) + " has no method " + soundMethod);
        return true;
    }
    // Past this check the one engine operation left is "Behaviour.enabled", which needs a
    // component just as methods and fields do.
    if (engineOp && out.member != enabledName)
        return fail(e, "unknown engine call '" + out.member + "' (known: " + setActiveName + ", " + enabledName + ", " +
                           playSoundName + ")");
    if (out.component.empty()) return fail(e, "'" + out.member + "' needs a \"component\"");
    if (!targetType(target, out.component, type, e)) return false;
    if (engineOp) {
        out.kind = Binding::Kind::Enabled;
        return true;
    }
    if (hasMethod) {
        out.kind = Binding::Kind::Method;
        // argRequired stays false here, so a method that takes an argument may be bound without
        // "arg" and gets the event's value.
        const MethodInfo* m = type->method(out.member, j.contains("arg"));
        if (!m) return fail(e, out.component + " has no method '" + out.member + "'");
        argKind = m->arg;
        return true;
    }
    out.kind = Binding::Kind::SetField;
    const FieldInfo* f = type->field(out.member);
    if (!f) return fail(e, out.component + " has no field '" + out.member + "'");
    if (f->assignKind == ArgKind::None || !f->assign)
        return fail(e, out.component + "." + out.member + " (" + f->kind + ") cannot be set by a binding");
    argKind = f->assignKind;
    return true;
}

}  // namespace

// The result is built in a local and moved out at the end, so a failed read leaves out unchanged.
bool FieldTraits<Binding>::read(const nlohmann::json& j, Binding& out, LoadContext& c, std::string& e) {
    if (!j.is_object()) return fail(e, std::string("expected a binding object, got ") + j.type_name());
    // Unknown keys are errors, so a misspelt "arg" is reported instead of silently falling back on
    // the event's value.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "field" && key != "arg")
            return fail(e, "unknown key '" + key + "' in a binding");
    if (!j.contains("target")) return fail(e, "a binding needs a \"target\"");
    GameObject* target = nullptr;
    if (!readObjectRef(j["target"], target, c, e)) return false;
    if (!target) return fail(e, "a binding's target cannot be null");

    Binding b;
    b.target = target;
    // Taken while the target exists, because a destroyed one can no longer be asked for its path.
    b.targetPath = target->path();
    ArgKind argKind = ArgKind::None;
    bool argRequired = false;
    if (!readCall(j, *target, b, argKind, argRequired, e)) return false;
    if (j.contains("arg")) {
        if (argKind == ArgKind::None) return fail(e, label(b) + " takes no \"arg\"");
        if (!readArg(j["arg"], argKind, b.arg, c, e)) return fail(e, "arg: " + e);
        b.hasArg = true;
    } else if (argRequired) {
        // SetActive without "arg" stops here, while a method or field without one passes.
        return fail(e, label(b) + " needs an \"arg\" (" + argKindName(argKind) + ")");
    }
    out = std::move(b);
    return true;
}

nlohmann::json FieldTraits<Binding>::write(const Binding& b) {
    nlohmann::json j;
    j["target"] = writeObjectRef(b.target.get());
    // readCall refuses a "component" on SetActive and PlaySound, so an empty one must be left out
    // for the result to load again.
    if (!b.component.empty()) j["component"] = b.component;
    j[b.kind == Binding::Kind::SetField ? "field" : "method"] = b.member;
    if (!b.hasArg) return j;
    // Empty values and object references need their own JSON form; the other alternatives convert
    // directly.
    std::visit(
        [&j](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) j["arg"] = nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>) j["arg"] = writeObjectRef(v.get());
            else j["arg"] = v;
        },
        b.arg);
    return j;
}

}  // namespace engine
