#pragma once
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace engine {

// A call that a scene file wires to an interface event: a registered method of a component
// (with one optional argument), or an engine operation scenes commonly use.
struct Binding {
    enum class Kind {
        Method,     // component + method (+ arg)
        SetActive,  // "GameObject.SetActive" with a bool arg
        Enabled,    // "Behaviour.enabled" on component, bool arg
        PlaySound,  // "AudioSource.Play" on the target's sound source
        SetField    // component + field (+ arg)
    };
    Kind kind = Kind::Method;
    Ref<GameObject> target;
    std::string component;  // type name
    std::string member;     // method or field name
    Value arg;              // monostate: none given
    bool hasArg = false;
    // Where the target stood when the scene loaded. A single instance's copy that removes
    // itself gives way to the instance that survived the scene load at the same path, and
    // the call follows it there.
    std::string targetPath;

    // Runs the call. `eventArg` is what the event offers (a slider's value) and is used
    // when the binding gives no argument of its own and the method takes one.
    void invoke(const Value& eventArg = {}) const;
};

void invokeAll(const std::vector<Binding>& bindings, const Value& eventArg = {});

// Scene file form:
//   {"target": "id", "component": "Type", "method": "Name", "arg": 3}
//   {"target": "id", "method": "GameObject.SetActive", "arg": false}
//   {"target": "id", "component": "Type", "method": "Behaviour.enabled", "arg": true}
//   {"target": "id", "method": "AudioSource.Play"}
//   {"target": "id", "component": "Type", "field": "name", "arg": 1.5}
// Validated at load: the target exists, the component type is on it, the method or field is
// registered and the argument's kind fits.
template <>
struct FieldTraits<Binding> {
    static constexpr const char* kind = "binding";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, Binding& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const Binding& b);
};

}  // namespace engine
