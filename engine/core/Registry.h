#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Behaviour;
class GameObject;
class Sequence;

// Declares the name a component type is registered under.
#define ENGINE_TYPE(Name) \
    static constexpr const char* typeName() { return #Name; }

// Registers a field or method under its member's own name, so the name is written once:
// ENGINE_FIELD(d, speed).required(); names that differ from the member use d.field("Name", ...).
#define ENGINE_FIELD(d, member) (d).field(#member, &std::remove_reference_t<decltype(d)>::Type::member)
#define ENGINE_METHOD(d, member) (d).method(#member, &std::remove_reference_t<decltype(d)>::Type::member)
// A method of a part the component holds (a plain member object), registered as the
// component's own: ENGINE_PART_METHOD(d, cutscenes_, opening).
#define ENGINE_PART_METHOD(d, part, member)                                \
    (d).method(#member, &std::remove_reference_t<decltype(d)>::Type::part, \
               &decltype(std::remove_reference_t<decltype(d)>::Type::part)::member)

// An argument of a bound or delayed call.
using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Ref<GameObject>>;
// For a method, None means no parameter; for a field, it means no call argument can set it.
enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* argKindName(ArgKind kind);

// What a scene file's references resolve against while it loads.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual GameObject* object(const std::string& id) = 0;
    virtual Template* templ(const std::string& id) = 0;
    virtual Material* material(const std::string& name) = 0;
};

// One described field. The three functions take a plain Component and cast it to the described
// type unchecked, so pass a component of the type this entry belongs to.
struct FieldInfo {
    std::string name;
    std::string kind;  // for messages: "int", "float", "object", "array of string", ...
    bool required = false;
    // Set through FieldBuilder::minSize(); 0 asks for no minimum.
    size_t minSize = 0;
    bool isArray = false;
    // Reads a JSON value into the field; false with a message on bad input.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> set;
    std::function<nlohmann::json(const Component&)> get;
    // Sets the field from a call argument (bindings that set a field).
    std::function<bool(Component&, const Value&)> assign;
    // None for vectors, colours, arrays, materials, templates and component references; assign
    // returns false for those.
    ArgKind assignKind = ArgKind::None;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Converts the argument itself, and starts the Sequence when the method returns one.
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    size_t index = 0;  // dense, in registration order: a key for per-type tables
    bool isBehaviour = false;
    // Empty for an abstract type, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    // Grows while T::describe runs, which can move the entries; keep pointers to them only once
    // typeOf has returned.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    // A name may stand for two forms, one without and one with an argument (a timer's
    // `StartTimer()` and `StartTimer(float)`): the form asked for when there is one, else
    // the first of that name.
    const MethodInfo* method(std::string_view n, bool withArgument) const;
};

// typeOf adds a type on its first use, so finding it by name needs that call to have happened
// before.
class Registry {
public:
    static Registry& global();
    const TypeInfo* find(std::string_view name) const;
    // typeOf keeps the returned reference in a static, so the entry must not be removed or moved.
    TypeInfo& add(const std::string& name);
    std::vector<const TypeInfo*> all() const;

private:
    // Each TypeInfo sits behind a pointer, so its address holds while the map grows. std::less<>
    // lets a string_view search without building a std::string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// Calls a registered method by name; logs and returns false when it does not exist or the
// argument does not fit.
bool callMethod(Component& target, std::string_view method, const Value& arg = {});

// ---- Field value conversions -------------------------------------------------------------

template <class M, class = void>
struct FieldTraits;

// The primary template has no body, so describing a field of a type without a specialisation fails
// to compile. The array specialisation has no kind, since kindName builds that text.
template <>
struct FieldTraits<bool> {
    static constexpr const char* kind = "bool";
    static constexpr ArgKind arg = ArgKind::Bool;
    static bool read(const nlohmann::json& j, bool& out, LoadContext&, std::string& e);
    static nlohmann::json write(const bool& v) { return v; }
};
template <>
struct FieldTraits<int32_t> {
    static constexpr const char* kind = "int";
    static constexpr ArgKind arg = ArgKind::Int;
    static bool read(const nlohmann::json& j, int32_t& out, LoadContext&, std::string& e);
    static nlohmann::json write(const int32_t& v) { return v; }
};
template <>
struct FieldTraits<float> {
    static constexpr const char* kind = "float";
    static constexpr ArgKind arg = ArgKind::Float;
    static bool read(const nlohmann::json& j, float& out, LoadContext&, std::string& e);
    static nlohmann::json write(const float& v) { return v; }
};
template <>
struct FieldTraits<std::string> {
    static constexpr const char* kind = "string";
    static constexpr ArgKind arg = ArgKind::String;
    static bool read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& e);
    static nlohmann::json write(const std::string& v) { return v; }
};
template <>
struct FieldTraits<glm::vec2> {
    static constexpr const char* kind = "vec2";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, glm::vec2& out, LoadContext&, std::string& e);
    // The braces make a JSON array, so (1, 2) is written as [1.0, 2.0].
    static nlohmann::json write(const glm::vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldTraits<glm::vec3> {
    static constexpr const char* kind = "vec3";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, glm::vec3& out, LoadContext&, std::string& e);
    static nlohmann::json write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};
// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<glm::vec4> {
    static constexpr const char* kind = "colour";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, glm::vec4& out, LoadContext&, std::string& e);
    // Writes four numbers whichever form was read, so a "#rrggbb" text does not come back as text.
    static nlohmann::json write(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
};

// For assets known by name. The string goes straight into name with no lookup, so existence is not
// checked at this point.
template <class N>
struct NamedAssetTraits {
    static constexpr ArgKind arg = ArgKind::String;
    static bool read(const nlohmann::json& j, N& out, LoadContext& c, std::string& e) {
        return FieldTraits<std::string>::read(j, out.name, c, e);
    }
    static nlohmann::json write(const N& v) { return v.name; }
};
template <>
struct FieldTraits<Clip> : NamedAssetTraits<Clip> {
    static constexpr const char* kind = "clip";
};
template <>
struct FieldTraits<Sprite> : NamedAssetTraits<Sprite> {
    static constexpr const char* kind = "sprite";
};
template <>
struct FieldTraits<Texture> : NamedAssetTraits<Texture> {
    static constexpr const char* kind = "texture";
};

bool readObjectRef(const nlohmann::json& j, GameObject*& out, LoadContext& c, std::string& e);
// Resolves a component reference: "id" (the first component of the wanted type on that
// object) or {"id": ..., "component": ...}.
bool readComponentRef(const nlohmann::json& j, GameObject*& holder, LoadContext& c, std::string& e);
nlohmann::json writeObjectRef(const GameObject* o);

template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr const char* kind = "object";
    static constexpr ArgKind arg = ArgKind::Object;
    static bool read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& c, std::string& e) {
        // A local, so that out keeps its old value when the reference cannot be read.
        GameObject* o = nullptr;
        if (!readObjectRef(j, o, c, e)) return false;
        out = o;
        return true;
    }
    static nlohmann::json write(const Ref<GameObject>& v) { return writeObjectRef(v.get()); }
};
template <>
struct FieldTraits<Ref<Material>> {
    static constexpr const char* kind = "material";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, Ref<Material>& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const Ref<Material>& v);
};
template <>
struct FieldTraits<Ref<Template>> {
    static constexpr const char* kind = "template";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, Ref<Template>& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const Ref<Template>& v);
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kind = "component";
    static constexpr ArgKind arg = ArgKind::None;
    static bool read(const nlohmann::json& j, Ref<T>& out, LoadContext& c, std::string& e);
    static nlohmann::json write(const Ref<T>& v);
};

template <class M>
struct FieldTraits<std::vector<M>> {
    static constexpr ArgKind arg = ArgKind::None;
    // All or nothing: entries go into a local vector, and out changes only when each one was good.
    // M must be default-constructible, since the vector is sized first. An empty array passes
    // here, as minSize is not looked at.
    static bool read(const nlohmann::json& j, std::vector<M>& out, LoadContext& c, std::string& e) {
        if (!j.is_array()) {
            e = "expected an array";
            return false;
        }
        std::vector<M> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<M>::read(j[i], values[i], c, e)) {
                // Indices count from 0 and stack up in nested arrays, as in "entry 2: entry 0:
                // expected an array".
                e = "entry " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static nlohmann::json write(const std::vector<M>& v) {
        // An explicit array, so that an empty vector is written as [] and not as null.
        nlohmann::json a = nlohmann::json::array();
        for (const auto& x : v) a.push_back(FieldTraits<M>::write(x));
        return a;
    }
};

// ---- Describe ----------------------------------------------------------------------------

class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& f) : f_(f) {}
    // The scene file must give this field (a reference must name an object).
    FieldBuilder& required() {
        f_.required = true;
        return *this;
    }
    // Arrays the game indexes must be at least this long.
    FieldBuilder& minSize(size_t n) {
        f_.minSize = n;
        return *this;
    }

private:
    // Refers into TypeInfo::fields, so chain the calls directly on field(); the next field() may
    // move the entries and leave this reference dangling.
    FieldInfo& f_;
};

template <class M>
bool valueToField(const Value& v, M& out);

template <class T>
class Describe {
public:
    using Type = T;
    explicit Describe(TypeInfo& t) : type_(t) {}

    // C comes from the member pointer and may be a base of T, so a type can describe inherited
    // fields too.
    template <class C, class M>
    FieldBuilder field(const char* name, M C::*member) {
        // Stops a member of an unrelated class at compile time, as the casts to T below are
        // unchecked.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.kind = kindName<M>();
        if constexpr (isVector<M>::value) f.isArray = true;
        f.set = [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
            return FieldTraits<M>::read(j, static_cast<T&>(c).*member, ctx, e);
        };
        f.get = [member](const Component& c) { return FieldTraits<M>::write(static_cast<const T&>(c).*member); };
        f.assignKind = FieldTraits<M>::arg;
        // Returns false and leaves the field alone when the Value does not convert.
        f.assign = [member](Component& c, const Value& v) { return valueToField(v, static_cast<T&>(c).*member); };
        type_.fields.push_back(std::move(f));
        return FieldBuilder(type_.fields.back());
    }

    // Captures a copy of the name, which finish needs if the method returns a Sequence.
    template <class C, class R>
    void method(const char* name, R (C::*fn)()) {
        add(name, ArgKind::None, [fn, n = std::string(name)](Component& c, const Value&) {
            finish<R>(c, n, [&] { return (static_cast<T&>(c).*fn)(); });
        });
    }

    template <class C, class P, class R>
    void method(const char* name, P C::*part, R (P::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        add(name, ArgKind::None, [part, fn, n = std::string(name)](Component& c, const Value&) {
            finish<R>(c, n, [&] { return ((static_cast<T&>(c).*part).*fn)(); });
        });
    }

    // Arg drops reference and const, so const std::string& is registered as String. The converted
    // argument is a temporary that ends with the call: a method returning a Sequence must take it
    // by value, because its body first runs after that.
    template <class C, class R, class A>
    void method(const char* name, R (C::*fn)(A)) {
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        add(name, argKind<Arg>(), [fn, n = std::string(name)](Component& c, const Value& v) {
            finish<R>(c, n, [&] { return (static_cast<T&>(c).*fn)(argFrom<Arg>(v)); });
        });
    }

private:
    template <class X>
    struct isVector : std::false_type {};
    template <class X>
    struct isVector<std::vector<X>> : std::true_type {};

    template <class M>
    static std::string kindName() {
        if constexpr (isVector<M>::value) return std::string("array of ") + kindName<typename M::value_type>();
        else return FieldTraits<M>::kind;
    }

    void add(const char* name, ArgKind kind, std::function<void(Component&, const Value&)> call) {
        type_.methods.push_back(MethodInfo{name, kind, std::move(call)});
    }

    // An unlisted type stops the build. The assertion depends on A, so it fires only when that
    // branch is chosen.
    template <class A>
    static constexpr ArgKind argKind() {
        if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, int32_t> || std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<A, GameObject*>) return ArgKind::Object;
        else static_assert(sizeof(A) == 0, "unsupported argument type for a registered method");
    }

    template <class A>
    static A argFrom(const Value& v);

    template <class R, class F>
    static void finish(Component& c, const std::string& name, F&& f);

    TypeInfo& type_;
};

// The type information of T, registered on first use through T::describe.
template <class T>
const TypeInfo& typeOf();

}  // namespace engine

#include "engine/core/RegistryImpl.h"
