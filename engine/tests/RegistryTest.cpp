// Registered types: field value conversions, calls by name and what describe() records.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tests/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Checks how a registered type is reached by name: JSON is read into typed values and written
// back, call arguments are assigned to fields, and methods are called through their described
// entries. A probe component supplies the described fields and methods, and its members show what
// took effect. The conversion cases are table rows whose kind picks a reader, and a small context
// resolves the ids they mention. The call cases share one probe and run in order, so the values
// checked at the end depend on that order.
class RegistryProbe : public Behaviour {
public:
    ENGINE_TYPE(RegistryProbe)
    int32_t count = 0;
    float speed = 0.0f;
    std::vector<Ref<GameObject>> stops;
    glm::vec3 offset{0.0f};
    // Not described, so it stays out of the field count; Ping, Say and Aim overwrite it, which
    // shows the one that ran last.
    std::string heard;

    void Ping() { heard = "ping"; }
    void SetCount(int32_t n) { count = n; }
    void SetSpeed(float s) { speed = s; }
    void Say(std::string s) { heard = std::move(s); }
    void Aim(GameObject* o) { heard = o ? o->name : "nobody"; }
    // A part the probe holds, whose method is registered as the probe's own.
    struct Door {
        int32_t knocks = 0;
        void Knock() { ++knocks; }
    } door;

    static void describe(Describe<RegistryProbe>& d) {
        ENGINE_FIELD(d, count);
        ENGINE_FIELD(d, speed);
        // DescribeRecordsFieldsAndMethods reads both constraints back from the field's entry.
        ENGINE_FIELD(d, stops).required().minSize(2);
        ENGINE_FIELD(d, offset);
        ENGINE_METHOD(d, Ping);
        ENGINE_METHOD(d, SetCount);
        ENGINE_METHOD(d, SetSpeed);
        ENGINE_METHOD(d, Say);
        ENGINE_METHOD(d, Aim);
        // Registered under the bare name Knock, without the part's name, so calling "Knock" on the
        // probe raises door.knocks.
        ENGINE_PART_METHOD(d, door, Knock);
    }
};

// Knows only the ids "a" and "t"; others give null, which the readers report as an unknown id or
// template. Materials come from the world, held by reference, so the world must outlive the
// context. Each context adds an object A to that world.
struct Context : LoadContext {
    World& world;
    GameObject* a;
    Template t{"t", json::object()};
    Context(World& w) : world(w), a(w.createObject("A")) {}
    // The id and the written form differ: reading "a" finds the object named A, which is written
    // back as its path "/A".
    GameObject* object(const std::string& id) override { return id == "a" ? a : nullptr; }
    Template* templ(const std::string& id) override { return id == "t" ? &t : nullptr; }
    Material* material(const std::string& name) override { return world.material(name); }
};

// Reads a value as T and writes it back, or gives "error: ..." with the message.
template <class T>
std::string readBack(const json& j, LoadContext& c) {
    T value{};
    std::string e;
    if (!FieldTraits<T>::read(j, value, c, e)) return "error: " + e;
    // dump() without an indent puts no spaces between entries, so "[1, 2]" read as integers comes
    // back as "[1,2]".
    return FieldTraits<T>::write(value).dump();
}

// Keys must match the kind column of readCases exactly, since at() throws for a missing one.
const std::map<std::string, std::function<std::string(const json&, LoadContext&)>> readers = {
    {"bool", readBack<bool>},
    {"int", readBack<int32_t>},
    {"float", readBack<float>},
    {"string", readBack<std::string>},
    {"vec2", readBack<glm::vec2>},
    {"vec3", readBack<glm::vec3>},
    {"colour", readBack<glm::vec4>},
    {"clip", readBack<Clip>},
    {"material", readBack<Ref<Material>>},
    {"template", readBack<Ref<Template>>},
    {"object", readBack<Ref<GameObject>>},
    {"array of int", readBack<std::vector<int32_t>>},
};

struct ReadCase {
    const char* kind;
    const char* input;
    const char* result;  // the value written back, or "error: ..."
};

const ReadCase readCases[] = {
    {"bool", "true", "true"},
    {"bool", "1", "error: expected true or false, got number"},
    {"int", "-2147483648", "-2147483648"},
    {"int", "3.0", "3"},
    {"int", "3.5", "error: expected an integer, got 3.5"},
    {"int", "2147483648", "error: 2147483648 is out of range for an int"},
    {"int", "-3000000000", "error: -3000000000 is out of range for an int"},
    {"int", "\"3\"", "error: expected an integer, got string"},
    {"float", "2", "2.0"},
    {"float", "1e39", "error: 1e+39 is out of range for a float"},
    {"float", "null", "error: expected a number, got null"},
    {"string", "\"a\"", "\"a\""},
    {"vec2", "[1, 2]", "[1.0,2.0]"},
    {"vec3", "[1, 2]", "error: expected [x, y, z], got array"},
    {"vec3", "[1, \"2\", 3]", "error: expected [x, y, z], got array"},
    {"colour", "[1, 0, 0]", "[1.0,0.0,0.0,1.0]"},
    {"colour", "[0, 0, 1, 0]", "[0.0,0.0,1.0,0.0]"},
    {"colour", "\"#00FF00\"", "[0.0,1.0,0.0,1.0]"},
    {"colour", "\"#ff000000\"", "[1.0,0.0,0.0,0.0]"},
    {"colour", "\"#ff00\"", "error: expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got \"#ff00\""},
    {"colour", "\"#gg0000\"", "error: expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got \"#gg0000\""},
    {"colour", "[255, 0, 0]", "error: colour channels go from 0 to 1, got [255,0,0]"},
    {"clip", "\"siren\"", "\"siren\""},
    {"material", "\"brick\"", "\"brick\""},
    {"material", "null", "null"},
    {"template", "\"t\"", "\"t\""},
    {"template", "\"bullet\"", "error: unknown template 'bullet'"},
    {"object", "\"a\"", "\"/A\""},
    {"object", "null", "null"},
    {"object", "\"b\"", "error: unknown id 'b'"},
    {"object", "3", "error: expected an object id, got number"},
    {"array of int", "[1, 2]", "[1,2]"},
    {"array of int", "[1, \"x\"]", "error: entry 1: expected an integer, got string"},
    {"array of int", "{}", "error: expected an array"},
};

// gtest builds a new fixture for each test, so objects and captured lines don't carry over.
struct RegistryTest : ::testing::Test {
    World world;
    test::LogCapture capture;
    void SetUp() override { setLogClock(nullptr); }
};

TEST_F(RegistryTest, FieldValuesReadByKind) {
    Context c(world);
    for (const ReadCase& k : readCases) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.input);
        EXPECT_EQ(readers.at(k.kind)(json::parse(k.input), c), k.result);
    }
}

TEST_F(RegistryTest, FailedReadLeavesTheFieldAlone) {
    Context c(world);
    std::vector<int32_t> numbers{7};
    int32_t n = 5;
    std::string e;
    // The first entry is valid and the second fails, so a reader that filled the vector as it went
    // would leave 1 in place of 7.
    EXPECT_FALSE(FieldTraits<std::vector<int32_t>>::read(json::parse("[1, \"x\"]"), numbers, c, e));
    EXPECT_FALSE(FieldTraits<int32_t>::read(json::parse("1.5"), n, c, e));
    EXPECT_EQ(numbers, std::vector<int32_t>{7});
    EXPECT_EQ(n, 5);
}

TEST_F(RegistryTest, DescribeRecordsFieldsAndMethods) {
    const TypeInfo& t = typeOf<RegistryProbe>();
    // Comparing addresses shows that the lookup by name gives the same TypeInfo, not an equal
    // copy.
    EXPECT_EQ(&t, Registry::global().find("RegistryProbe"));
    EXPECT_EQ(t.fields.size(), 4u);  // a second typeOf does not describe again
    ASSERT_NE(t.field("stops"), nullptr);
    EXPECT_EQ(t.field("stops")->kind, "array of object");
    EXPECT_TRUE(t.field("stops")->required);
    EXPECT_EQ(t.field("stops")->minSize, 2u);
    EXPECT_TRUE(t.field("stops")->isArray);
    // An array can't be set from a call argument, so it has no kind to assign from.
    EXPECT_EQ(t.field("stops")->assignKind, ArgKind::None);
    EXPECT_EQ(t.field("nope"), nullptr);
    EXPECT_EQ(t.method("SetCount")->arg, ArgKind::Int);
    EXPECT_EQ(t.method("Aim")->arg, ArgKind::Object);
    EXPECT_EQ(t.method("Ping")->arg, ArgKind::None);
    bool listed = false;
    for (const TypeInfo* i : Registry::global().all()) listed = listed || i == &t;
    EXPECT_TRUE(listed);
}

TEST_F(RegistryTest, FieldsAssignFromCallArguments) {
    auto* p = world.createObject("P")->addComponent<RegistryProbe>();
    const TypeInfo& t = p->type();
    EXPECT_TRUE(t.field("speed")->assign(*p, Value{int32_t(2)}));
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_TRUE(t.field("count")->assign(*p, Value{3.0f}));
    EXPECT_EQ(p->count, 3);
    // Text isn't parsed as a number here, so count keeps the 3 set just before.
    EXPECT_FALSE(t.field("count")->assign(*p, Value{std::string("4")}));
    EXPECT_FALSE(t.field("offset")->assign(*p, Value{1.0f}));
    EXPECT_EQ(p->count, 3);
}

TEST_F(RegistryTest, CallsByNameCheckTheMethodAndItsArgument) {
    GameObject* o = world.createObject("Officer");
    auto* p = o->addComponent<RegistryProbe>();
    struct Call {
        const char* method;
        Value arg;
        bool ok;
        const char* logLine;  // the one line logged, or empty
    };
    // Order matters: SetCount gets 4 and then 2.0, and Aim comes after the first Ping.
    const Call calls[] = {
        {"Ping", {}, true, ""},
        {"SetCount", Value{int32_t(4)}, true, ""},
        {"SetCount", Value{2.0f}, true, ""},  // a slider's float drives an int method
        {"SetSpeed", Value{int32_t(3)}, true, ""},
        {"Aim", Value{Ref<GameObject>(o)}, true, ""},
        {"Knock", {}, true, ""},
        {"Knock", Value{int32_t(1)}, false, "RegistryProbe.Knock: takes none, given int"},
        {"Pong", {}, false, "RegistryProbe.Pong: no such method"},
        {"SetCount", Value{std::string("4")}, false, "RegistryProbe.SetCount: takes int, given string"},
        {"SetCount", {}, false, "RegistryProbe.SetCount: takes int, given none"},
        {"Ping", Value{true}, false, "RegistryProbe.Ping: takes none, given bool"},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.method);
        // Without this, lines from earlier rows would count against the current one.
        capture.logLines.clear();
        EXPECT_EQ(callMethod(*p, c.method, c.arg), c.ok);
        // Compares the whole list, so an extra line fails as well as a missing one.
        EXPECT_EQ(capture.logLines, c.logLine[0] ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
    }
    EXPECT_EQ(p->count, 2);
    EXPECT_EQ(p->speed, 3.0f);
    // The later Ping with a bool is refused before it runs; otherwise this would read "ping".
    EXPECT_EQ(p->heard, "Officer");
    // Of the two Knock calls, only the one without an argument gets through.
    EXPECT_EQ(p->door.knocks, 1);
}

}  // namespace
