#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/media/Device.h"
#include "engine/media/Renderers.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// What the shell needs after a frame, as plain data it owns: nothing in it points into the
// world, so it stays valid while the game runs on.
struct Snapshot {
    struct Renderable {
        std::string path;
        glm::mat4 world{1.0f};
        Shape shape = Shape::Box;
        glm::vec3 size{1.0f};
        glm::vec4 colour{1.0f};  // the material's when it has one
        std::string texture;     // the material's, or empty
        std::string label;
        std::string model;  // empty: draw the primitive
    };
    struct View {
        bool present = false;  // false: no camera draws, the screen is black
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        float nearClip = 0.3f;
        float farClip = 1000.0f;
        bool orthographic = false;
        float orthographicSize = 5.0f;
        // Where on the screen it draws, as fractions of the screen (origin bottom left).
        glm::vec2 viewportOrigin{0.0f};
        glm::vec2 viewportSize{1.0f};
    };
    // What the drawing camera follows (the walker, the car being driven): where it is,
    // which way it faces, and its speed when it is a vehicle.
    struct Focus {
        bool present = false;
        std::string path;  // of the object followed
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        bool vehicle = false;
        float speedKmh = 0.0f;  // signed, negative backwards
    };
    // A live navigation target (NavTarget).
    struct Target {
        std::string path;
        glm::vec3 position{0.0f};
        int priority = 0;
        float health = -1.0f;  // 0..1, or -1 when it has no bars
    };
    // A WidgetView with its strings copied.
    struct Widget {
        WidgetView::Kind kind = WidgetView::Kind::Image;
        std::string path;
        Rect rect;
        glm::vec4 colour{1.0f};
        std::string sprite;
        bool filled = false;
        std::string fillMethod;
        float fill = 1.0f;
        std::string text;
        int fontSize = 0;
        std::string alignment;
        float value = 0.0f;
        glm::vec2 stick{0.0f};
        float radius = 0.0f;
        bool interactable = true;
        bool outline = false;
        glm::vec4 outlineColour{0.0f};
        glm::vec2 outlineDistance{0.0f};
    };
    struct Light {
        LightType type = LightType::Directional;
        glm::vec4 colour{1.0f};
        float intensity = 1.0f;
        float range = 10.0f;
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
    };
    // The particles of one system in flight, in world space.
    struct Particles {
        std::string path;
        glm::vec4 colour{1.0f};
        float size = 0.2f;
        std::vector<glm::vec3> points;
    };
    // The sky material: shells pick their sky by its name or texture, tinted by its colour.
    struct Sky {
        bool present = false;
        std::string name;
        std::string texture;
        glm::vec4 colour{1.0f};
    };
    struct Sound {
        std::string path;
        std::string clip;
        float volume = 1.0f;  // as heard: muted sources and a missing listener read 0
        bool loop = false;
        float time = 0.0f;  // seconds into the clip
    };

    uint64_t frame = 0;
    double time = 0.0;
    float timeScale = 1.0f;
    bool paused = false;  // a pause or result dialog holds the game
    int scene = -1;
    std::vector<Renderable> renderables;
    View camera;
    // Cameras that draw into part of the screen only (the mini-map), in draw order; shells
    // draw them over the full-screen view, each in its viewport.
    std::vector<View> insets;
    Focus focus;
    std::vector<Target> targets;
    std::vector<Light> lights;         // active and enabled
    std::vector<Particles> particles;  // systems with particles in flight
    Sky sky;
    std::vector<Widget> widgets;  // draw order, later on top
    std::vector<Sound> sounds;    // the sources playing
    float listenerVolume = 1.0f;
    // Asked of the shell during the frame, in order within each list.
    std::vector<DeviceRequest> deviceRequests;
    std::vector<AdRequest> adRequests;
};

// One line for the log: "request: open url https://...".
std::string describe(const DeviceRequest& r);
std::string describe(const AdRequest& r);

}  // namespace engine
