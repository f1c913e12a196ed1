#include "engine/actors/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Heading.h"
#include "engine/actors/StaticSolids.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The line the camera keeps clear starts this share of its height above the target: over a
// car's roof, at a walker's head.
constexpr float kPivotShare = 0.6f;
// How far in front of a wall it stops, so its near plane stays out of it too.
constexpr float kWallMargin = 0.6f;

}  // namespace

void FollowCamera::describe(Describe<FollowCamera>& d) {
    ENGINE_FIELD(d, target);
    ENGINE_FIELD(d, distance);
    ENGINE_FIELD(d, height);
    ENGINE_FIELD(d, smoothing);
}

void FollowCamera::step(float delta) {
    GameObject* t = target.get();
    if (!t) return;
    glm::vec3 ahead = flatDirection(t->forward());
    if (ahead == glm::vec3(0.0f)) ahead = {0.0f, 0.0f, 1.0f};  // target faces straight up or down
    const glm::vec3 wanted = t->position() - ahead * distance + glm::vec3(0.0f, height, 0.0f);
    GameObject& self = gameObject();
    const float blend = smoothing > 0.0f ? 1.0f - std::exp(-delta / smoothing) : 1.0f;
    self.setPosition(clearOfWalls(*t, glm::mix(self.position(), wanted, blend)));
    self.lookAt(t->position());
}

// A wall or building between the target and the camera pulls the camera in along that line,
// in front of it, instead of showing the wall from inside or looking through it. What moves
// (the target itself, traffic) does not.
glm::vec3 FollowCamera::clearOfWalls(const GameObject& t, const glm::vec3& camera) {
    const glm::vec3 pivot = t.position() + glm::vec3(0.0f, height * kPivotShare, 0.0f);
    const glm::vec3 line = camera - pivot;
    const float length = glm::length(line);
    if (length < 1e-3f) return camera;
    const glm::vec3 way = line / length;
    for (const RaycastHit& hit :
         world().system<PhysicsWorld>().raycastAll(pivot, way, length + kWallMargin, kAllLayers, false))
        if (staticSolid(*hit.collider)) return pivot + way * std::max(0.0f, hit.distance - kWallMargin);
    return camera;
}

}  // namespace engine
