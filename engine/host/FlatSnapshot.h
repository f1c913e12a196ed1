#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/host/Snapshot.h"

namespace engine {

// The snapshot as flat records of 32-bit words, floats and integers, for a shell that reads
// them in place (the browser reads WebAssembly memory): nothing is formatted or parsed per
// frame. A string is a number into a table that only grows, so a shell decodes each string
// once, when it first shows. Points, rotations and matrices are in the right-handed frame of
// OpenGL-style renderers (-Z forward): the engine's Z mirrored.
namespace flat {

struct View {
    int32_t present;
    float position[3];
    float rotation[4];  // x, y, z, w
    float fieldOfView;
    float nearClip;
    float farClip;
    int32_t orthographic;
    float orthographicSize;
    float viewport[4];  // origin x, y and size x, y as fractions of the screen
};

struct Focus {
    int32_t present;
    int32_t path;
    float position[3];
    float forward[3];
    int32_t vehicle;
    float speedKmh;
};

struct Sky {
    int32_t present;
    int32_t name;
    int32_t texture;
    float colour[4];
};

struct Header {
    double time;
    double frame;
    float timeScale;
    int32_t paused;
    int32_t scene;
    float listenerVolume;
    View camera;
    Focus focus;
    Sky sky;
};

struct Renderable {
    float matrix[16];  // column-major
    float colour[4];
    float size[3];
    int32_t shape;
    int32_t path;
    int32_t model;
    int32_t label;
    int32_t texture;
};

struct Light {
    int32_t type;
    float colour[4];
    float intensity;
    float range;
    float position[3];
    float forward[3];
};

struct Target {
    int32_t path;
    float position[3];
    int32_t priority;
    float health;  // -1 when it has no bars
};

// Its points are points()[3 * first, 3 * (first + count)).
struct Particles {
    int32_t path;
    float colour[4];
    float size;
    int32_t first;
    int32_t count;
};

struct Widget {
    int32_t kind;
    int32_t path;
    float rect[4];  // min x, min y, max x, max y
    float colour[4];
    int32_t sprite;
    int32_t filled;
    int32_t fillMethod;
    float fill;
    int32_t text;
    int32_t fontSize;
    int32_t alignment;
    float value;
    float stick[2];
    float radius;
    int32_t interactable;
    int32_t outline;
    float outlineColour[4];
    float outlineDistance[2];
};

struct Sound {
    int32_t path;
    int32_t clip;
    float volume;
    int32_t loop;
    float time;
};

struct Request {
    int32_t kind;
    int32_t text;
    int32_t number;
};

}  // namespace flat

class FlatSnapshot {
public:
    FlatSnapshot();

    // Writes `s`, with the requests of every frame since the last write: a shell may run
    // several frames between two draws.
    void write(const Snapshot& s, const std::vector<DeviceRequest>& deviceRequests,
               const std::vector<AdRequest>& adRequests);

    const flat::Header& header() const { return header_; }
    const std::vector<flat::View>& insets() const { return insets_; }
    const std::vector<flat::Renderable>& renderables() const { return renderables_; }
    const std::vector<flat::Light>& lights() const { return lights_; }
    const std::vector<flat::Target>& targets() const { return targets_; }
    const std::vector<flat::Particles>& particles() const { return particles_; }
    const std::vector<float>& points() const { return points_; }
    const std::vector<flat::Widget>& widgets() const { return widgets_; }
    const std::vector<flat::Sound>& sounds() const { return sounds_; }
    const std::vector<flat::Request>& deviceRequests() const { return deviceRequests_; }
    const std::vector<flat::Request>& adRequests() const { return adRequests_; }

    // The string table: string n is stringBytes()[spans[2n], spans[2n] + spans[2n + 1]), and
    // string 0 is empty. It starts afresh (a new generation, its numbers mean other strings)
    // when it has grown past its bound, so texts that change all the time cannot fill memory.
    int32_t stringCount() const { return int32_t(spans_.size() / 2); }
    int32_t stringGeneration() const { return generation_; }
    const std::vector<int32_t>& stringSpans() const { return spans_; }
    const std::string& stringBytes() const { return bytes_; }
    std::string_view string(int32_t id) const;

    // The records' shapes for a shell that reads them by word: each record's size and its
    // fields' offsets in words, and the names of the enumerations' values in order.
    static nlohmann::json layout();

    // The bound past which the table starts afresh.
    static constexpr size_t kMostStrings = 8192;
    static constexpr size_t kMostStringBytes = size_t(512) * 1024;

private:
    // The string numbers of one field across a list's records: a record whose string is the
    // one it had last frame keeps its number without a look-up in the table.
    struct Slots {
        std::vector<std::string> text;
        std::vector<int32_t> id;
        int32_t generation = -1;
    };
    int32_t id(Slots& slots, size_t slot, const std::string& text);
    int32_t intern(const std::string& text);
    void startTable();
    void writeHeader(const Snapshot& s);
    void writeRenderables(const Snapshot& s);
    void writeWidgets(const Snapshot& s);
    void writeRest(const Snapshot& s);
    void writeRequests(const std::vector<DeviceRequest>& device, const std::vector<AdRequest>& ads);

    flat::Header header_{};
    std::vector<flat::View> insets_;
    std::vector<flat::Renderable> renderables_;
    std::vector<flat::Light> lights_;
    std::vector<flat::Target> targets_;
    std::vector<flat::Particles> particles_;
    std::vector<float> points_;
    std::vector<flat::Widget> widgets_;
    std::vector<flat::Sound> sounds_;
    std::vector<flat::Request> deviceRequests_;
    std::vector<flat::Request> adRequests_;

    int32_t generation_ = 0;
    std::string bytes_;
    std::vector<int32_t> spans_;
    std::unordered_map<std::string, int32_t> ids_;
    Slots meshPath_, meshModel_, meshLabel_, meshTexture_;
    Slots widgetPath_, widgetSprite_, widgetFillMethod_, widgetText_, widgetAlignment_;
    Slots soundPath_, soundClip_, targetPath_, particlePath_, focusPath_, skyName_, skyTexture_;
};

}  // namespace engine
