/*
 * Turns a Snapshot into flat records plus one string table. write() decides whether the table
 * starts afresh before it fills any record, so the numbers written in one call belong to one
 * generation. Texts in the lists and the header go through id(), which remembers per slot what it
 * saw last and falls back on intern(); requests go to intern() directly. The remembered slots and
 * the table are tied together by generation_. layout() describes the same records to a reader that
 * knows only words, so it has to follow the structs.
 */
#include "engine/host/FlatSnapshot.h"

#include <cstddef>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// The names a shell knows the enumerations' values by, in the values' order.
static_assert(int(Shape::Plane) == 4 && int(LightType::Spot) == 2);
// The last value's number is pinned to the last index of its name list: Joystick is 4 and there
// are five widget names. A value inserted before it stops the build; one appended after it needs
// its name added below by hand.
static_assert(int(WidgetView::Kind::Joystick) == 4);
static_assert(int(DeviceRequest::Kind::AntiAliasing) == 6 && int(AdRequest::Kind::Notice) == 7);
const char* const kShapes[] = {"box", "sphere", "capsule", "cylinder", "plane"};
const char* const kLightTypes[] = {"directional", "point", "spot"};
const char* const kWidgetKinds[] = {"image", "text", "slider", "input", "joystick"};
const char* const kDeviceKinds[] = {"playVideo", "stopVideo", "vibrate", "openUrl", "quality", "vsync", "antiAliasing"};
const char* const kAdKinds[] = {"interstitial",  "banner",   "bigBanner",     "hideBanner",
                                "hideBigBanner", "exitFlow", "rewardedVideo", "notice"};

void put(float* out, glm::vec2 v) {
    out[0] = v.x;
    out[1] = v.y;
}
void put(float* out, glm::vec4 v) {
    for (int i = 0; i < 4; ++i) out[i] = v[i];
}
// A point or direction with Z mirrored.
void putMirrored(float* out, glm::vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
// A rotation with Z mirrored: the same turn seen in the other handedness.
void putMirrored(float* out, glm::quat q) {
    // Mirroring Z reverses turns about X and Y and leaves turns about Z alone. A quarter turn
    // about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    out[0] = -q.x;
    out[1] = -q.y;
    out[2] = q.z;
    out[3] = q.w;
}
// S * m * S with S = diag(1, 1, -1, 1): the elements in row 2 or column 2, not both, change sign.
void putMirrored(float* out, const glm::mat4& m) {
    const float* in = &m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = in[i];
    // The matrix is column-major, so index = 4 * column + row. Row 2 is 2, 6, 10, 14 and column 2
    // is 8, 9, 10, 11; index 10 lies in both, flips twice and so is left out. Index 14 is the
    // translation's Z.
    for (int i : {2, 6, 8, 9, 11, 14}) out[i] = -out[i];
}

void putView(flat::View& out, const Snapshot::View& v) {
    out.present = v.present;
    putMirrored(out.position, v.position);
    putMirrored(out.rotation, v.rotation);
    out.fieldOfView = v.fieldOfView;
    out.nearClip = v.nearClip;
    out.farClip = v.farClip;
    out.orthographic = v.orthographic;
    out.orthographicSize = v.orthographicSize;
    put(out.viewport, v.viewportOrigin);
    // The size follows the origin in the same array: words 0 and 1 hold the origin, 2 and 3 the
    // size.
    put(out.viewport + 2, v.viewportSize);
}

// Describes one record as JSON, turning byte offsets into word offsets. For flat::View, rotation
// lies at byte 16 and so at word 4, and the whole record is 17 words. The size shares the object
// with the fields under the key "words", so no field may have that name.
template <class T>
json record(std::initializer_list<std::pair<const char*, size_t>> fields) {
    static_assert(sizeof(T) % 4 == 0);
    json out = {{"words", sizeof(T) / 4}};
    for (const auto& [name, offset] : fields) out[name] = offset / 4;
    return out;
}
// The key is the member's own spelling, so renaming a member of a flat struct also renames what a
// shell looks up.
#define FLAT_AT(T, field) std::pair<const char*, size_t>(#field, offsetof(T, field))

}  // namespace

// The table is at generation 1 from here on, while fresh Slots hold -1, so their first use always
// resets them.
FlatSnapshot::FlatSnapshot() { startTable(); }

std::string_view FlatSnapshot::string(int32_t id) const {
    // A number outside the table gives an empty view. The view points into bytes_, so it must not
    // be kept across a write(), which may grow or clear them.
    if (id < 0 || id >= stringCount()) return {};
    // After "", "car" and "road" the spans are 0,0, 0,3, 3,4, so string 2 is the 4 bytes from
    // offset 3.
    return std::string_view(bytes_).substr(size_t(spans_[2 * size_t(id)]), size_t(spans_[2 * size_t(id) + 1]));
}

// The three containers are cleared together because they describe the same strings. The empty
// string goes in first and so gets number 0, which id() returns for empty texts without looking.
void FlatSnapshot::startTable() {
    ++generation_;
    bytes_.clear();
    spans_.clear();
    ids_.clear();
    intern("");
}

int32_t FlatSnapshot::intern(const std::string& text) {
    // The count before the insertion is the new string's number. When the text is already known,
    // try_emplace keeps the old entry and its number is returned.
    const auto [at, added] = ids_.try_emplace(text, stringCount());
    if (added) {
        // The offset has to be read before the text is appended, as it marks where the text
        // begins.
        spans_.push_back(int32_t(bytes_.size()));
        spans_.push_back(int32_t(text.size()));
        bytes_ += text;
    }
    return at->second;
}

int32_t FlatSnapshot::id(Slots& slots, size_t slot, const std::string& text) {
    // The slot is left untouched, so a text that vanishes for a while and comes back the same
    // still matches its remembered number.
    if (text.empty()) return 0;
    // Numbers from an earlier generation mean other strings now, so everything remembered is
    // dropped before any of it is compared.
    if (slots.generation != generation_) {
        slots.text.clear();
        slots.id.clear();
        slots.generation = generation_;
    }
    // Slots grow on demand and do not shrink with the list. The -1 marks a slot that has no number
    // yet, for instance one passed over because its text was empty.
    if (slot >= slots.id.size()) {
        slots.text.resize(slot + 1);
        slots.id.resize(slot + 1, -1);
    }
    // One string comparison replaces hashing the text. When a list shifts and record i shows
    // another object, the comparison fails and intern() finds the right number.
    if (slots.id[slot] >= 0 && slots.text[slot] == text) return slots.id[slot];
    slots.text[slot] = text;
    return slots.id[slot] = intern(text);
}

void FlatSnapshot::write(const Snapshot& s, const std::vector<DeviceRequest>& deviceRequests,
                         const std::vector<AdRequest>& adRequests) {
    // The bound is tested once per write, so a write may run past it and the next one starts
    // afresh: 8192 strings stay, 8193 do not. Restarting here is possible because every record
    // that holds a number is rewritten below.
    if (spans_.size() / 2 > kMostStrings || bytes_.size() > kMostStringBytes) startTable();
    writeHeader(s);
    writeRenderables(s);
    writeWidgets(s);
    writeRest(s);
    writeRequests(deviceRequests, adRequests);
}

void FlatSnapshot::writeHeader(const Snapshot& s) {
    flat::Header& h = header_;
    h.time = s.time;
    // A double holds whole numbers exactly up to 2^53.
    h.frame = double(s.frame);
    h.timeScale = s.timeScale;
    h.paused = s.paused;
    h.scene = s.scene;
    h.listenerVolume = s.listenerVolume;
    putView(h.camera, s.camera);
    h.focus.present = s.focus.present;
    // Single records use slot 0 of a Slots of their own.
    h.focus.path = id(focusPath_, 0, s.focus.path);
    putMirrored(h.focus.position, s.focus.position);
    putMirrored(h.focus.forward, s.focus.forward);
    h.focus.vehicle = s.focus.vehicle;
    h.focus.speedKmh = s.focus.speedKmh;
    h.sky.present = s.sky.present;
    h.sky.name = id(skyName_, 0, s.sky.name);
    h.sky.texture = id(skyTexture_, 0, s.sky.texture);
    put(h.sky.colour, s.sky.colour);
}

void FlatSnapshot::writeRenderables(const Snapshot& s) {
    // The vector keeps its capacity between writes. Reused records still hold last frame's values,
    // so each field must be assigned in the loop; the index serves as both record and slot number.
    renderables_.resize(s.renderables.size());
    for (size_t i = 0; i < s.renderables.size(); ++i) {
        const Snapshot::Renderable& r = s.renderables[i];
        flat::Renderable& out = renderables_[i];
        putMirrored(out.matrix, r.world);
        put(out.colour, r.colour);
        for (int k = 0; k < 3; ++k) out.size[k] = r.size[k];
        out.shape = int32_t(r.shape);
        out.path = id(meshPath_, i, r.path);
        out.model = id(meshModel_, i, r.model);
        out.label = id(meshLabel_, i, r.label);
        out.texture = id(meshTexture_, i, r.texture);
    }
}

void FlatSnapshot::writeWidgets(const Snapshot& s) {
    widgets_.resize(s.widgets.size());
    for (size_t i = 0; i < s.widgets.size(); ++i) {
        const Snapshot::Widget& w = s.widgets[i];
        flat::Widget& out = widgets_[i];
        out.kind = int32_t(w.kind);
        out.path = id(widgetPath_, i, w.path);
        // Widget coordinates are flat, so they are copied without mirroring.
        put(out.rect, w.rect.min);
        put(out.rect + 2, w.rect.max);
        put(out.colour, w.colour);
        out.sprite = id(widgetSprite_, i, w.sprite);
        out.filled = w.filled;
        out.fillMethod = id(widgetFillMethod_, i, w.fillMethod);
        out.fill = w.fill;
        out.text = id(widgetText_, i, w.text);
        out.fontSize = w.fontSize;
        out.alignment = id(widgetAlignment_, i, w.alignment);
        out.value = w.value;
        put(out.stick, w.stick);
        out.radius = w.radius;
        out.interactable = w.interactable;
        out.outline = w.outline;
        put(out.outlineColour, w.outlineColour);
        put(out.outlineDistance, w.outlineDistance);
    }
}

void FlatSnapshot::writeRest(const Snapshot& s) {
    // Inset views carry no strings and need no slots.
    insets_.resize(s.insets.size());
    for (size_t i = 0; i < s.insets.size(); ++i) putView(insets_[i], s.insets[i]);

    lights_.resize(s.lights.size());
    for (size_t i = 0; i < s.lights.size(); ++i) {
        const Snapshot::Light& l = s.lights[i];
        flat::Light& out = lights_[i];
        out.type = int32_t(l.type);
        put(out.colour, l.colour);
        out.intensity = l.intensity;
        out.range = l.range;
        putMirrored(out.position, l.position);
        putMirrored(out.forward, l.forward);
    }

    targets_.resize(s.targets.size());
    for (size_t i = 0; i < s.targets.size(); ++i) {
        const Snapshot::Target& t = s.targets[i];
        targets_[i].path = id(targetPath_, i, t.path);
        putMirrored(targets_[i].position, t.position);
        targets_[i].priority = t.priority;
        targets_[i].health = t.health;
    }

    particles_.resize(s.particles.size());
    // The points of all particle systems share this one array, refilled from the start on each
    // write.
    points_.clear();
    for (size_t i = 0; i < s.particles.size(); ++i) {
        const Snapshot::Particles& p = s.particles[i];
        flat::Particles& out = particles_[i];
        out.path = id(particlePath_, i, p.path);
        put(out.colour, p.colour);
        out.size = p.size;
        // Counted in points, not floats, and read before this system's points are added. If the
        // first system has 2 points, the second gets first = 2 and its data begins at float 6.
        out.first = int32_t(points_.size() / 3);
        out.count = int32_t(p.points.size());
        for (const glm::vec3& q : p.points) {
            points_.push_back(q.x);
            points_.push_back(q.y);
            points_.push_back(-q.z);
        }
    }

    sounds_.resize(s.sounds.size());
    for (size_t i = 0; i < s.sounds.size(); ++i) {
        const Snapshot::Sound& sound = s.sounds[i];
        flat::Sound& out = sounds_[i];
        out.path = id(soundPath_, i, sound.path);
        out.clip = id(soundClip_, i, sound.clip);
        out.volume = sound.volume;
        out.loop = sound.loop;
        out.time = sound.time;
    }
}

// Requests are few and seldom, so their texts go straight to the table.
void FlatSnapshot::writeRequests(const std::vector<DeviceRequest>& device, const std::vector<AdRequest>& ads) {
    deviceRequests_.clear();
    // An empty text finds string 0 here too, since startTable() put it in the table.
    for (const DeviceRequest& r : device) deviceRequests_.push_back({int32_t(r.kind), intern(r.text), r.number});
    adRequests_.clear();
    for (const AdRequest& r : ads) adRequests_.push_back({int32_t(r.kind), intern(r.text), r.number});
}

// A member added to a flat struct stays unknown to shells until it is listed here as well.
json FlatSnapshot::layout() {
    using flat::Focus, flat::Header, flat::Particles, flat::Renderable, flat::Request, flat::Sky, flat::Sound,
        flat::Target, flat::View, flat::Widget;
    using Light = flat::Light;
    // The two doubles come first on an 8-byte boundary, so a reader can take them as 64-bit
    // elements 0 and 1. The build stops where the header would be aligned otherwise.
    static_assert(alignof(Header) == 8 && offsetof(Header, time) == 0 && offsetof(Header, frame) == 8);
    // Nested records appear in the header by offset alone, and a reader adds the two: camera
    // starts at header word 8 and position at view word 1, so the camera's position is at header
    // word 9.
    return {
        {"header", record<Header>({FLAT_AT(Header, time), FLAT_AT(Header, frame), FLAT_AT(Header, timeScale),
                                   FLAT_AT(Header, paused), FLAT_AT(Header, scene), FLAT_AT(Header, listenerVolume),
                                   FLAT_AT(Header, camera), FLAT_AT(Header, focus), FLAT_AT(Header, sky)})},
        {"view", record<View>({FLAT_AT(View, present), FLAT_AT(View, position), FLAT_AT(View, rotation),
                               FLAT_AT(View, fieldOfView), FLAT_AT(View, nearClip), FLAT_AT(View, farClip),
                               FLAT_AT(View, orthographic), FLAT_AT(View, orthographicSize), FLAT_AT(View, viewport)})},
        {"focus", record<Focus>({FLAT_AT(Focus, present), FLAT_AT(Focus, path), FLAT_AT(Focus, position),
                                 FLAT_AT(Focus, forward), FLAT_AT(Focus, vehicle), FLAT_AT(Focus, speedKmh)})},
        {"sky", record<Sky>({FLAT_AT(Sky, present), FLAT_AT(Sky, name), FLAT_AT(Sky, texture), FLAT_AT(Sky, colour)})},
        {"renderable",
         record<Renderable>({FLAT_AT(Renderable, matrix), FLAT_AT(Renderable, colour), FLAT_AT(Renderable, size),
                             FLAT_AT(Renderable, shape), FLAT_AT(Renderable, path), FLAT_AT(Renderable, model),
                             FLAT_AT(Renderable, label), FLAT_AT(Renderable, texture)})},
        {"light", record<Light>({FLAT_AT(Light, type), FLAT_AT(Light, colour), FLAT_AT(Light, intensity),
                                 FLAT_AT(Light, range), FLAT_AT(Light, position), FLAT_AT(Light, forward)})},
        {"target", record<Target>({FLAT_AT(Target, path), FLAT_AT(Target, position), FLAT_AT(Target, priority),
                                   FLAT_AT(Target, health)})},
        {"particles", record<Particles>({FLAT_AT(Particles, path), FLAT_AT(Particles, colour), FLAT_AT(Particles, size),
                                         FLAT_AT(Particles, first), FLAT_AT(Particles, count)})},
        {"widget",
         record<Widget>({FLAT_AT(Widget, kind), FLAT_AT(Widget, path), FLAT_AT(Widget, rect), FLAT_AT(Widget, colour),
                         FLAT_AT(Widget, sprite), FLAT_AT(Widget, filled), FLAT_AT(Widget, fillMethod),
                         FLAT_AT(Widget, fill), FLAT_AT(Widget, text), FLAT_AT(Widget, fontSize),
                         FLAT_AT(Widget, alignment), FLAT_AT(Widget, value), FLAT_AT(Widget, stick),
                         FLAT_AT(Widget, radius), FLAT_AT(Widget, interactable), FLAT_AT(Widget, outline),
                         FLAT_AT(Widget, outlineColour), FLAT_AT(Widget, outlineDistance)})},
        {"sound", record<Sound>({FLAT_AT(Sound, path), FLAT_AT(Sound, clip), FLAT_AT(Sound, volume),
                                 FLAT_AT(Sound, loop), FLAT_AT(Sound, time)})},
        {"request", record<Request>({FLAT_AT(Request, kind), FLAT_AT(Request, text), FLAT_AT(Request, number)})},
        {"shapes", kShapes},
        {"lightTypes", kLightTypes},
        {"widgetKinds", kWidgetKinds},
        {"deviceKinds", kDeviceKinds},
        {"adKinds", kAdKinds},
    };
}

#undef FLAT_AT

}  // namespace engine
