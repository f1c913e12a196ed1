#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class World;

// A view into the scene. Enabled cameras draw in order of depth (lowest first), each into
// its viewport rectangle; the last one drawn is the one on top.
class Camera : public Component {
public:
    ENGINE_TYPE(Camera)

    float fieldOfView = 60.0f;  // vertical, degrees
    float depth = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Where on the screen it draws, as fractions of the screen (origin bottom left).
    glm::vec2 viewportOrigin{0.0f};
    glm::vec2 viewportSize{1.0f};

    // `screen`: x, y in the reference canvas (origin bottom left, as wide as the screen's
    // shape: Input::canvas()), z the distance in front
    // of the camera along its forward axis.
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    float aspect() const;

    // The active and enabled camera with the highest depth (first created on a tie), or null.
    static Camera* drawing(World& world);

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Camera>& d);
};

}  // namespace engine
