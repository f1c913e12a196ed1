// The snapshot as flat records: what the page reads in place must say what the snapshot says,
// in the mirrored frame, with strings that keep their numbers while they last.
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/FlatSnapshot.h"

namespace engine {
namespace {

// Flips z between the world's frame and the page's. Doing it twice gives the original back.
glm::vec3 mirrored(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// Copies sixteen floats in glm's own order, column after column, without transposing.
glm::mat4 matrixOf(const float* m) {
    glm::mat4 out;
    std::memcpy(&out[0][0], m, sizeof(float) * 16);
    return out;
}

// A snapshot with one entry of each kind. Positions have a z other than zero, so a missing mirror
// shows, and the texts differ, so a mixed-up string does too.
Snapshot oneOfEach() {
    Snapshot s;
    s.frame = 42;
    s.time = 12.5;
    s.scene = 2;
    s.paused = true;
    s.camera.present = true;
    s.camera.position = {1, 2, 3};
    s.camera.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    Snapshot::Renderable r;
    r.path = "/Car/Body";
    // Combines a turn with a move, because both parts of the matrix are affected by mirroring.
    r.world = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 1, 7}), glm::radians(40.0f), glm::vec3(0, 1, 0));
    r.shape = Shape::Capsule;
    r.size = {2, 1, 4};
    r.colour = {1, 0.5f, 0, 1};
    r.model = "car_police";
    s.renderables = {r};
    Snapshot::Widget w;
    w.kind = WidgetView::Kind::Text;
    w.path = "/Canvas/Label";
    w.rect = {{10, 20}, {110, 60}};
    w.text = "Go!";
    w.filled = true;
    w.fillMethod = "radial";
    w.fill = 0.25f;
    s.widgets = {w};
    // Two points in one system, so that the count and the number of floats written can be told
    // apart.
    s.particles = {{"/Sparks", {1, 1, 0, 1}, 0.5f, {{1, 2, 3}, {4, 5, 6}}}};
    s.sounds = {{"/Radio", "dispatch_call", 0.5f, true, 1.5f}};
    s.targets = {{"/Van", {8, 0, -9}, 3, -1.0f}};
    return s;
}

TEST(FlatSnapshotTest, RecordsSayWhatTheSnapshotSaysInTheMirroredFrame) {
    const Snapshot s = oneOfEach();
    FlatSnapshot flat;
    flat.write(s, {{DeviceRequest::Kind::OpenUrl, "https://example.org/", 0}}, {});

    EXPECT_EQ(flat.header().frame, 42.0);
    EXPECT_EQ(flat.header().time, 12.5);
    EXPECT_EQ(flat.header().scene, 2);
    EXPECT_EQ(flat.header().paused, 1);
    EXPECT_EQ(flat.header().camera.position[2], -3.0f);
    // A rotation mirrored turns a mirrored direction where the original turns the original.
    const glm::quat& q = s.camera.rotation;
    const float* m = flat.header().camera.rotation;
    // The record stores x, y, z, w, while glm's constructor takes w first.
    const glm::quat turned(m[3], m[0], m[1], m[2]);
    const glm::vec3 d(0.3f, 0.2f, 1.0f);
    // Turning and then mirroring must give the same as mirroring and then turning with the flat
    // rotation. That checks the meaning of the four numbers and not their signs one by one.
    const glm::vec3 expected = mirrored(q * d), got = turned * mirrored(d);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[k], 1e-5f);

    // Asserted first, since the next line takes a reference to entry 0.
    ASSERT_EQ(flat.renderables().size(), 1u);
    const flat::Renderable& r = flat.renderables()[0];
    const glm::vec3 p(0.5f, 1.0f, 2.0f);
    const glm::vec3 placed = mirrored(glm::vec3(s.renderables[0].world * glm::vec4(p, 1)));
    // The same rule for the whole matrix: a mirrored point put through the flat matrix must land
    // where the mirror of the placed point is.
    const glm::vec3 placedFlat = glm::vec3(matrixOf(r.matrix) * glm::vec4(mirrored(p), 1));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(placedFlat[k], placed[k], 1e-5f);
    EXPECT_EQ(flat.string(r.path), "/Car/Body");
    EXPECT_EQ(flat.string(r.model), "car_police");
    EXPECT_EQ(r.label, 0);  // none: the empty string
    EXPECT_EQ(r.shape, int32_t(Shape::Capsule));
    // A size has no direction, so its z stays 4 and is not negated.
    EXPECT_EQ(r.size[2], 4.0f);

    const flat::Widget& w = flat.widgets()[0];
    EXPECT_EQ(w.kind, int32_t(WidgetView::Kind::Text));
    EXPECT_EQ(flat.string(w.text), "Go!");
    EXPECT_EQ(flat.string(w.fillMethod), "radial");
    // The rectangle is laid out as both parts of the first corner, then both of the second, so the
    // fourth number is the 60 of (110, 60).
    EXPECT_EQ(w.rect[3], 60.0f);

    ASSERT_EQ(flat.particles().size(), 1u);
    EXPECT_EQ(flat.particles()[0].first, 0);
    // Counts points, not floats: these two take six floats in the shared list, each with its z
    // negated.
    EXPECT_EQ(flat.particles()[0].count, 2);
    EXPECT_EQ(flat.points(), (std::vector<float>{1, 2, -3, 4, 5, -6}));
    EXPECT_EQ(flat.string(flat.sounds()[0].clip), "dispatch_call");
    // Was -9 in the snapshot.
    EXPECT_EQ(flat.targets()[0].position[2], 9.0f);
    EXPECT_EQ(flat.targets()[0].health, -1.0f);
    ASSERT_EQ(flat.deviceRequests().size(), 1u);
    EXPECT_EQ(flat.string(flat.deviceRequests()[0].text), "https://example.org/");
}

// The page reads each field at the word the layout names: a wrong offset would read another.
TEST(FlatSnapshotTest, TheLayoutNamesTheWordsTheFieldsAreIn) {
    FlatSnapshot flat;
    flat.write(oneOfEach(), {}, {});
    const nlohmann::json layout = FlatSnapshot::layout();
    // Offsets are in words of four bytes, so offset 3 reads bytes 12 to 15. The bytes are copied
    // out, which works for a record of any type.
    const auto word = [](const void* record, size_t offset) {
        int32_t out;
        std::memcpy(&out, static_cast<const char*>(record) + 4 * offset, 4);
        return out;
    };
    const flat::Renderable& r = flat.renderables()[0];
    const flat::Widget& w = flat.widgets()[0];
    const flat::Sound& sound = flat.sounds()[0];
    // Each row pairs a name in the layout with the value read through the C++ field. All the
    // fields are 32-bit integers, as the word reader needs.
    const struct {
        const char* record;
        const char* field;
        const void* at;
        int32_t value;
    } cases[] = {
        {"renderable", "path", &r, r.path},    {"renderable", "model", &r, r.model},
        {"renderable", "shape", &r, r.shape},  {"widget", "text", &w, w.text},
        {"widget", "kind", &w, w.kind},        {"widget", "fillMethod", &w, w.fillMethod},
        {"sound", "clip", &sound, sound.clip}, {"header", "scene", &flat.header(), flat.header().scene},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(word(c.at, layout[c.record][c.field].get<size_t>()), c.value) << c.record << "." << c.field;
    }
    // The page steps from one record to the next by this many words, so it must cover the whole
    // struct, padding included.
    EXPECT_EQ(layout["renderable"]["words"].get<size_t>() * 4, sizeof(flat::Renderable));
    // The list of shape names is indexed by the number stored in the record.
    EXPECT_EQ(layout["shapes"][int(Shape::Capsule)], "capsule");
}

TEST(FlatSnapshotTest, AStringKeepsItsNumberAndTheTableOnlyGrowsUntilItsBound) {
    Snapshot s = oneOfEach();
    FlatSnapshot flat;
    flat.write(s, {}, {});
    // Numbers from the first write, held on to as a page would that has already decoded them.
    const int32_t path = flat.renderables()[0].path;
    const int32_t text = flat.widgets()[0].text;
    const int32_t generation = flat.stringGeneration();

    s.widgets[0].text = "Stop!";
    flat.write(s, {}, {});
    EXPECT_EQ(flat.renderables()[0].path, path);
    // A changed text gets a new number and does not overwrite the old entry, so a number never
    // changes its meaning within one generation.
    EXPECT_NE(flat.widgets()[0].text, text);
    EXPECT_EQ(flat.string(text), "Go!");  // what the page decoded before still holds
    EXPECT_EQ(flat.string(flat.widgets()[0].text), "Stop!");

    // A text that changes every frame: the table starts afresh past its bound, and the
    // records then name strings of the new table.
    for (size_t i = 0; i <= FlatSnapshot::kMostStrings + 1; ++i) {
        s.widgets[0].text = "timer " + std::to_string(i);
        flat.write(s, {}, {});
    }
    // The changed generation is the sign that numbers decoded earlier no longer hold.
    EXPECT_NE(flat.stringGeneration(), generation);
    EXPECT_LT(size_t(flat.stringCount()), FlatSnapshot::kMostStrings);
    // The path never changed, yet its entry went with the old table, so it has to be entered again
    // and the record must carry its new number.
    EXPECT_EQ(flat.string(flat.renderables()[0].path), "/Car/Body");
    EXPECT_EQ(flat.string(flat.widgets()[0].text), s.widgets[0].text);
}

}  // namespace
}  // namespace engine
