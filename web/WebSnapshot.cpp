/*
 * Turns the host's snapshot of a frame into one JSON text and a flat array of mesh matrices.
 * writeSnapshot() builds the document from one helper per part; the helpers only read the
 * snapshot, except that meshes() also fills the matrix array. Positions, directions, rotations and
 * matrices are mirrored in Z on the way out, and all of them must be, or parts of the scene would
 * disagree. A reader pairs meshes with matrices by index.
 */
#include "web/WebSnapshot.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/media/Renderers.h"

namespace web {
namespace {

using engine::Snapshot;
using nlohmann::json;

// Mirrors the Z axis: S * m * S with S = diag(1, 1, -1, 1).
glm::mat4 rightHanded(const glm::mat4& m) {
    // S is its own inverse, so this is a change of axes and not a mirrored object: the determinant
    // keeps its sign. A translation of (1, 2, 3) becomes (1, 2, -3), in line with point().
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return s * m * s;
}
// Serves directions as well as positions: a forward of (0, 0, 1) becomes (0, 0, -1).
json point(glm::vec3 p) { return json::array({p.x, p.y, -p.z}); }
// The quaternion form of the same mirror: turns about X and Y change sense, turns about Z do not.
// A quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Written as x, y, z,
// w, while glm's constructor takes w first.
json rotation(glm::quat q) { return json::array({-q.x, -q.y, q.z, q.w}); }
json colour(glm::vec4 c) { return json::array({c.r, c.g, c.b, c.a}); }
json pair(glm::vec2 v) { return json::array({v.x, v.y}); }

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// shape. The return after it covers values outside the enum.
const char* shapeName(engine::Shape s) {
    switch (s) {
        case engine::Shape::Box: return "box";
        case engine::Shape::Sphere: return "sphere";
        case engine::Shape::Capsule: return "capsule";
        case engine::Shape::Cylinder: return "cylinder";
        case engine::Shape::Plane: return "plane";
    }
    return "box";
}

const char* kindName(engine::WidgetView::Kind k) {
    using K = engine::WidgetView::Kind;
    switch (k) {
        case K::Image: return "image";
        case K::Text: return "text";
        case K::Slider: return "slider";
        case K::InputField: return "input";
        case K::Joystick: return "joystick";
    }
    return "image";
}

// An unlisted value gives "unknown" here and in adKindName(), where shapeName() and kindName()
// fall back to a real name that can be drawn.
const char* deviceKindName(engine::DeviceRequest::Kind k) {
    using K = engine::DeviceRequest::Kind;
    switch (k) {
        case K::PlayVideo: return "playVideo";
        case K::StopVideo: return "stopVideo";
        case K::Vibrate: return "vibrate";
        case K::OpenUrl: return "openUrl";
        case K::QualityLevel: return "quality";
        case K::VSyncCount: return "vsync";
        case K::AntiAliasing: return "antiAliasing";
    }
    return "unknown";
}

const char* adKindName(engine::AdRequest::Kind k) {
    using K = engine::AdRequest::Kind;
    switch (k) {
        case K::Interstitial: return "interstitial";
        case K::Banner: return "banner";
        case K::BigBanner: return "bigBanner";
        case K::HideBanner: return "hideBanner";
        case K::HideBigBanner: return "hideBigBanner";
        case K::ExitFlow: return "exitFlow";
        case K::RewardedVideo: return "rewardedVideo";
        case K::Notice: return "notice";
    }
    return "unknown";
}

// Entry i of the returned list owns the 16 floats from i * 16 in `matrices`, so the mesh at index
// 2 starts at float 32. Skipping a renderable in only one of the two would shift all later ones.
json meshes(const Snapshot& s, std::vector<float>& matrices) {
    json out = json::array();
    // clear() keeps the capacity, so a buffer passed in again for the next frame seldom needs to
    // allocate.
    matrices.clear();
    matrices.reserve(s.renderables.size() * 16);
    for (const Snapshot::Renderable& r : s.renderables) {
        // The JSON library reads a braced list as an object when each entry is a pair that starts
        // with a string; arrays are spelled out with json::array to leave no doubt.
        out.push_back({{"path", r.path},
                       {"shape", shapeName(r.shape)},
                       {"size", json::array({r.size.x, r.size.y, r.size.z})},
                       {"colour", colour(r.colour)},
                       {"texture", r.texture},
                       {"label", r.label},
                       {"model", r.model}});
        const glm::mat4 m = rightHanded(r.world);
        // glm keeps a matrix as consecutive columns, so the translation lands at offsets 12 to 14
        // of each block of 16.
        const float* values = &m[0][0];
        matrices.insert(matrices.end(), values, values + 16);
    }
    return out;
}

// Shared by the main camera and the insets. The fields are written even when `present` is false,
// unlike focus() and sky(), which give null. The viewport is origin then size, not two corners.
json camera(const Snapshot::View& v) {
    return {{"present", v.present},
            {"position", point(v.position)},
            {"rotation", rotation(v.rotation)},
            {"fov", v.fieldOfView},
            {"near", v.nearClip},
            {"far", v.farClip},
            {"orthographic", v.orthographic},
            {"orthographicSize", v.orthographicSize},
            {"viewport", json::array({v.viewportOrigin.x, v.viewportOrigin.y, v.viewportSize.x, v.viewportSize.y})}};
}

json insets(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::View& v : s.insets) out.push_back(camera(v));
    return out;
}

json focus(const Snapshot::Focus& f) {
    if (!f.present) return nullptr;
    json j = {{"position", point(f.position)}, {"forward", point(f.forward)}};
    // The key is missing, not zero, when the focus is no vehicle, so a reader can tell that from a
    // vehicle standing still.
    if (f.vehicle) j["speedKmh"] = f.speedKmh;
    return j;
}

json targets(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::Target& t : s.targets) {
        json j = {{"path", t.path}, {"position", point(t.position)}, {"priority", t.priority}};
        // A negative health means the target has none to show, and the key is left out; 0 is still
        // written.
        if (t.health >= 0.0f) j["health"] = t.health;
        out.push_back(std::move(j));
    }
    return out;
}

json lights(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::Light& l : s.lights) {
        // Whatever is neither directional nor point is written as "spot", so a new light type
        // would need its own case here.
        const char* type = l.type == engine::LightType::Directional ? "directional"
                           : l.type == engine::LightType::Point     ? "point"
                                                                    : "spot";
        out.push_back({{"type", type},
                       {"colour", colour(l.colour)},
                       {"intensity", l.intensity},
                       {"range", l.range},
                       {"position", point(l.position)},
                       {"forward", point(l.forward)}});
    }
    return out;
}

json particles(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::Particles& p : s.particles) {
        // One flat list, three numbers to a particle: two particles give six numbers. point()
        // would nest an array for each, so the Z sign is flipped by hand below.
        json points = json::array();
        for (const glm::vec3& q : p.points) {
            points.push_back(q.x);
            points.push_back(q.y);
            points.push_back(-q.z);
        }
        out.push_back(
            {{"path", p.path}, {"colour", colour(p.colour)}, {"size", p.size}, {"points", std::move(points)}});
    }
    return out;
}

json sky(const Snapshot& s) {
    if (!s.sky.present) return nullptr;
    return {{"name", s.sky.name}, {"colour", colour(s.sky.colour)}, {"texture", s.sky.texture}};
}

// Keeps the snapshot's order. Optional keys appear only when they apply, so a reader must accept
// their absence. `rect` holds the min corner and then the max corner, unlike a camera's viewport.
json widgets(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::Widget& w : s.widgets) {
        json j = {{"kind", kindName(w.kind)},
                  {"path", w.path},
                  {"rect", json::array({w.rect.min.x, w.rect.min.y, w.rect.max.x, w.rect.max.y})},
                  {"colour", colour(w.colour)},
                  {"interactable", w.interactable}};
        if (!w.sprite.empty()) j["sprite"] = w.sprite;
        if (w.filled) j["fill"] = {{"method", w.fillMethod}, {"amount", w.fill}};
        if (!w.text.empty()) j["text"] = w.text;
        if (w.fontSize) j["fontSize"] = w.fontSize;
        if (!w.alignment.empty()) j["alignment"] = w.alignment;
        // Chosen by kind and not by value, so a slider at 0 still gets its key.
        if (w.kind == engine::WidgetView::Kind::Slider) j["value"] = w.value;
        if (w.kind == engine::WidgetView::Kind::Joystick) {
            j["stick"] = pair(w.stick);
            j["radius"] = w.radius;
        }
        if (w.outline) j["outline"] = {{"colour", colour(w.outlineColour)}, {"distance", pair(w.outlineDistance)}};
        out.push_back(std::move(j));
    }
    return out;
}

json sounds(const Snapshot& s) {
    json out = json::array();
    for (const Snapshot::Sound& sound : s.sounds)
        out.push_back({{"path", sound.path},
                       {"clip", sound.clip},
                       {"volume", sound.volume},
                       {"loop", sound.loop},
                       {"time", sound.time}});
    return out;
}

}  // namespace

// Replaces both parts of `out`. The request lists are only read: emptying them, so that a request
// is not sent twice, is up to the caller.
void writeSnapshot(const engine::Host& host, const std::vector<engine::DeviceRequest>& deviceRequests,
                   const std::vector<engine::AdRequest>& adRequests, WebSnapshot& out) {
    const Snapshot& s = host.snapshot();
    json device = json::array();
    for (const auto& r : deviceRequests)
        device.push_back({{"kind", deviceKindName(r.kind)}, {"text", r.text}, {"number", r.number}});
    json ads = json::array();
    for (const auto& r : adRequests)
        ads.push_back({{"kind", adKindName(r.kind)}, {"text", r.text}, {"number", r.number}});
    // Building this document also fills out.matrices, by way of meshes(), so the mesh list and its
    // matrices come from the same snapshot.
    json j = {{"frame", s.frame},
              {"time", s.time},
              {"timeScale", s.timeScale},
              {"paused", s.paused},
              {"scene", s.scene},
              {"camera", camera(s.camera)},
              {"insets", insets(s)},
              {"focus", focus(s.focus)},
              {"targets", targets(s)},
              {"meshes", meshes(s, out.matrices)},
              {"lights", lights(s)},
              {"particles", particles(s)},
              {"sky", sky(s)},
              {"widgets", widgets(s)},
              {"sounds", sounds(s)},
              {"listenerVolume", s.listenerVolume},
              {"device", std::move(device)},
              {"ads", std::move(ads)}};
    // Replace bad UTF-8 rather than throw: texts come from content and saved settings.
    out.json = j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace web
