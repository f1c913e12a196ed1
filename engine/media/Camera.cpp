/*
 * Works out which camera is on top and where a screen point lies in the world. Cameras register
 * with MediaSystem while enabled, and drawing() takes the last in its draw order.
 * screenToWorldPoint() and aspect() both combine the canvas size from the world's input with this
 * camera's viewport.
 */
#include "engine/media/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

float Camera::aspect() const {
    const glm::vec2 canvas = world().input().canvas();
    const float h = viewportSize.y * canvas.y;
    // A viewport without height falls back to the shape of the whole canvas, which avoids dividing
    // by zero.
    return h > 0.0f ? viewportSize.x * canvas.x / h : canvas.x / canvas.y;
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 canvas = world().input().canvas();
    const float w = viewportSize.x * canvas.x;
    const float h = viewportSize.y * canvas.y;
    if (w <= 0.0f || h <= 0.0f) return gameObject().position();
    // -1..1 across the viewport
    const float nx = (screen.x - viewportOrigin.x * canvas.x) / w * 2.0f - 1.0f;
    const float ny = (screen.y - viewportOrigin.y * canvas.y) / h * 2.0f - 1.0f;
    // Half the visible height at distance z: with a 60 degree view and z of 10 it is 10 * tan(30
    // degrees), about 5.77. An orthographic view has the same height at every distance.
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const GameObject& o = gameObject();
    return o.position() + o.forward() * screen.z + o.right() * (nx * halfHeight * aspect()) +
           o.up() * (ny * halfHeight);
}

Camera* Camera::drawing(World& world) {
    const std::vector<Camera*> order = world.system<MediaSystem>().camerasInDrawOrder();
    return order.empty() ? nullptr : order.back();
}

void Camera::onEnable() { world().system<MediaSystem>().add(*this); }
void Camera::onDisable() { world().system<MediaSystem>().remove(*this); }

void Camera::describe(Describe<Camera>& d) {
    ENGINE_FIELD(d, fieldOfView);
    ENGINE_FIELD(d, depth);
    ENGINE_FIELD(d, nearClip);
    ENGINE_FIELD(d, farClip);
    ENGINE_FIELD(d, orthographic);
    ENGINE_FIELD(d, orthographicSize);
    ENGINE_FIELD(d, viewportOrigin);
    ENGINE_FIELD(d, viewportSize);
}

}  // namespace engine
