#include "engine/actors/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Heading.h"
#include "engine/actors/Waypoints.h"
#include "engine/core/Checked.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kKmh = 3.6f;              // km/h per m/s
constexpr float kFullSteerSpeed = 5.0f;   // m/s; slower cars turn less, a standing one not at all
constexpr float kSteerEaseSpeed = 25.0f;  // m/s at which the steering has eased to two thirds
constexpr float kStepHeight = 0.3f;       // roads and kerbs lower than this do not stop a car
constexpr float kWaypointReach = 2.0f;    // m on the ground
constexpr float kSlideShare = 0.2f;       // a slide that keeps less of the move is a stop

// v moved towards target by at most step.
float approach(float v, float target, float step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

// A driving control (0..1), or full while either key is held and the keys are the car's.
float pedal(const Input& in, bool keys, const char* control, const char* key, const char* otherKey) {
    const float held = keys && (in.key(key) || in.key(otherKey)) ? 1.0f : 0.0f;
    return std::clamp(std::max(in.control(control), held), 0.0f, 1.0f);
}

bool ownedBy(const Collider& c, const GameObject& car) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o == &car) return true;
    return false;
}

}  // namespace

void VehicleController::describe(Describe<VehicleController>& d) {
    ENGINE_FIELD(d, acceptDrivingInput);
    ENGINE_FIELD(d, maxSpeedKmh);
    ENGINE_FIELD(d, maxReverseKmh);
    ENGINE_FIELD(d, acceleration);
    ENGINE_FIELD(d, brakeDecel);
    ENGINE_FIELD(d, steerDegPerSec);
    ENGINE_FIELD(d, engineBrakeDecel);
    ENGINE_FIELD(d, rollingDecel);
    ENGINE_FIELD(d, dragPerSpeed2);
    ENGINE_FIELD(d, currentSpeedKmh);
    ENGINE_FIELD(d, aiPath);
    ENGINE_FIELD(d, aiSpeedKmh);
    ENGINE_FIELD(d, aiEnabled);
}

void VehicleController::step(float delta) {
    if (heldByBody()) {
        currentSpeedKmh = 0.0f;
        return;
    }
    GameObject& car = gameObject();
    const glm::vec3 from = car.position();
    const glm::quat facing = car.rotation();
    if (aiEnabled && aiPath) driveAlongPath(delta);
    else if (acceptDrivingInput) driveByInput(delta);
    else currentSpeedKmh = approach(currentSpeedKmh, 0.0f, resistance(currentSpeedKmh / kKmh, true) * kKmh * delta);
    const glm::vec3 move = flatDirection(car.forward()) * (currentSpeedKmh / kKmh * delta);
    car.setPosition(from + move);
    const Collider* wall = firstObstacle(from, facing);
    if (!wall) return;
    // Cars on a path keep to it: they wait where they stopped rather than scrape off it.
    if (aiEnabled && aiPath) stop(from, facing);
    else slideOrStop(from, facing, move, *wall);
}

void VehicleController::stop(const glm::vec3& from, const glm::quat& facing) {
    GameObject& car = gameObject();
    car.setPosition(from);
    car.setRotation(facing);
    currentSpeedKmh = 0.0f;
}

// Something in the way: first the move without this step's turn (the wheel does not wedge the
// car), then, scraping along a wall, the move without its part into the wall (the side of the
// wall's box the car stands off), the car turned to run along it where it has the room, at the
// speed that part keeps. Head on, or wedged, it stops dead where it was.
void VehicleController::slideOrStop(const glm::vec3& from, const glm::quat& facing, const glm::vec3& move,
                                    const Collider& wall) {
    GameObject& car = gameObject();
    const glm::quat turned = car.rotation();
    glm::vec3 low, high;
    wall.worldBounds(low, high);
    const float offX = std::max(low.x - from.x, from.x - high.x);
    const float offZ = std::max(low.z - from.z, from.z - high.z);
    const glm::vec3 along = offX >= offZ ? glm::vec3(0.0f, 0.0f, move.z) : glm::vec3(move.x, 0.0f, 0.0f);
    const float length = glm::length(move);
    const float kept = length > 0.0f ? glm::length(along) / length : 0.0f;
    car.setPosition(from + along);
    faceDirection(car, along * (currentSpeedKmh < 0.0f ? -1.0f : 1.0f));
    const glm::quat alongWall = car.rotation();
    struct Try {
        glm::vec3 move;
        glm::quat pose;
        float share;
    };
    const Try tries[] = {{move, facing, 1.0f}, {along, alongWall, kept}, {along, turned, kept}, {along, facing, kept}};
    for (const Try& t : tries) {
        if (t.share < kSlideShare) continue;
        car.setPosition(from + t.move);
        car.setRotation(t.pose);
        if (runsIntoSomething(from, facing)) continue;
        currentSpeedKmh *= t.share;
        return;
    }
    stop(from, facing);
}

// The car stands for one driven by physics: while its body is kinematic it goes only where
// its owner puts it, and drives on from there once the body is free again.
bool VehicleController::heldByBody() const {
    const Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    return body && body->isKinematic;
}

// The keys belong to the walking player while one is about: a car that waits for its driver
// does not roll off under the walker's feet. The on-screen and pad controls always drive.
void VehicleController::driveByInput(float delta) {
    const Input& in = world().input();
    const bool keys = !world().system<ActorSystem>().walking();
    const float throttle = pedal(in, keys, "throttle", "W", "Up");
    const float brake = pedal(in, keys, "brake", "S", "Down");
    const float handbrake =
        std::clamp(std::max(in.control("handbrake"), keys && in.key("Space") ? 1.0f : 0.0f), 0.0f, 1.0f);
    const float steer = std::clamp(in.control("steer") + (keys ? in.axis("Horizontal") : 0.0f), -1.0f, 1.0f);

    float v = currentSpeedKmh / kKmh;
    const bool coasting = throttle == 0.0f && brake == 0.0f;
    v = approach(v, 0.0f, resistance(v, coasting) * delta);
    if (handbrake > 0.0f || (brake > 0.0f && v > 0.0f))
        v = approach(v, 0.0f, brakeDecel * std::max(brake, handbrake) * delta);
    else if (throttle > 0.0f)
        v = v < 0.0f ? approach(v, 0.0f, brakeDecel * throttle * delta) : v + acceleration * throttle * delta;
    else if (brake > 0.0f) v -= acceleration * brake * delta;
    currentSpeedKmh = std::clamp(v * kKmh, -maxReverseKmh, maxSpeedKmh);

    // Full lock at walking pace would spin a fast car round: the turn eases as speed grows.
    const float ease = 1.0f / (1.0f + 0.5f * (v / kSteerEaseSpeed) * (v / kSteerEaseSpeed));
    turn(steer * steerDegPerSec * delta * std::clamp(v / kFullSteerSpeed, -1.0f, 1.0f) * ease);
}

// What slows the car by itself at v m/s: the tyres and the air always, the engine when the
// driver is off the pedals.
float VehicleController::resistance(float v, bool coasting) const {
    return rollingDecel + dragPerSpeed2 * v * v + (coasting ? engineBrakeDecel : 0.0f);
}

void VehicleController::driveAlongPath(float delta) {
    const Waypoints route{aiPath.get(), nullptr};
    const size_t count = route.size();
    if (count == 0) {
        checked::gap(*this, "waypoints on its AI path");
        return;
    }
    if (aiNext_ >= count) aiNext_ = 0;  // the path lost children since the last step
    const glm::vec3 here = gameObject().position();
    glm::vec3 to = route.at(aiNext_) - here;
    if (glm::length(glm::vec2(to.x, to.z)) < kWaypointReach) {
        aiNext_ = (aiNext_ + 1) % count;
        to = route.at(aiNext_) - here;
    }
    to.y = 0.0f;
    const glm::vec3 ahead = flatDirection(gameObject().forward());
    const glm::vec3 side = flatDirection(gameObject().right());
    const float angle = std::atan2(glm::dot(to, side), glm::dot(to, ahead));  // + to the right
    const float rate = glm::radians(steerDegPerSec);
    turn(glm::degrees(std::clamp(angle, -rate * delta, rate * delta)));

    // No faster than the turning circle that still passes through the waypoint, so the car
    // does not circle it for ever.
    const float sine = std::sin(std::min(std::abs(angle), glm::half_pi<float>()));
    const float reachable = sine > 1e-3f ? rate * glm::length(to) / (2.0f * sine) : aiSpeedKmh / kKmh;
    const float wanted = std::min(aiSpeedKmh / kKmh, reachable);
    const float v = currentSpeedKmh / kKmh;
    const float change = (wanted > v ? acceleration : brakeDecel) * delta;
    currentSpeedKmh = approach(v, wanted, change) * kKmh;
}

void VehicleController::turn(float degrees) {
    if (degrees == 0.0f) return;
    const float r = glm::radians(degrees);
    GameObject& car = gameObject();
    faceDirection(car, flatDirection(car.forward()) * std::cos(r) + flatDirection(car.right()) * std::sin(r));
}

// Only what the car runs into stops it: something it already touched at its old pose (a
// car that rolled into it while it stood) does not hold it for ever.
bool VehicleController::runsIntoSomething(const glm::vec3& from, const glm::quat& facing) {
    return firstObstacle(from, facing) != nullptr;
}

// The first solid the car touches at its pose now that it did not touch at the old one. At
// the old pose only what it touches now needs looking at, not every collider again.
const Collider* VehicleController::firstObstacle(const glm::vec3& from, const glm::quat& facing) {
    GameObject& car = gameObject();
    const glm::vec3 to = car.position();
    const glm::quat turned = car.rotation();
    if (to == from && turned == facing) return nullptr;
    obstacles(checks_.now);
    if (checks_.now.empty()) return nullptr;
    car.setPosition(from);
    car.setRotation(facing);
    const Collider* first = nullptr;
    {
        const ColliderFreeze still;
        measureOwn();
        for (const Collider* c : checks_.now)
            if (!blocks(*c)) {
                first = c;
                break;
            }
    }
    car.setPosition(to);
    car.setRotation(turned);
    return first;
}

// Solid colliders, other than its own and those below its step height, that its own
// solid colliders touch now.
void VehicleController::obstacles(std::vector<const Collider*>& out) {
    const ColliderFreeze still;
    out.clear();
    if (!gatherOwn()) return;
    for (const Collider* other : world().system<PhysicsWorld>().colliders())
        if (PhysicsWorld::accepts(*other, kAllLayers, false) && !owns(*other) && blocks(*other)) out.push_back(other);
}

// The car's own solid colliders at its pose now, each with the sphere round its bounds.
bool VehicleController::gatherOwn() {
    checks_.own.clear();
    for (const Collider* c : mine())
        if (!c->isTrigger) checks_.own.emplace_back(*c);
    return !checks_.own.empty();
}

// The colliders on the car and below it, picked from the world's again only once one joined or
// left or the objects' structure changed: every step asks several times, and walking up from
// each collider in the world to see whether it is the car's is most of a check's cost.
const std::vector<const Collider*>& VehicleController::mine() {
    const PhysicsWorld& physics = world().system<PhysicsWorld>();
    Checks& k = checks_;
    if (k.membership == physics.membership() && k.structureChanges == GameObject::structureChanges()) return k.mine;
    k.mine.clear();
    for (const Collider* c : physics.colliders())
        if (ownedBy(*c, gameObject())) k.mine.push_back(c);
    k.membership = physics.membership();
    k.structureChanges = GameObject::structureChanges();
    return k.mine;
}

// The gathered colliders' volumes at the car's pose now. Moving the car changes no collider's
// membership, so a check at another pose of the same step measures the same list again.
void VehicleController::measureOwn() {
    for (Own& mine : checks_.own) mine = Own(*mine.collider);
}

VehicleController::Own::Own(const Collider& c)
    : collider(&c),
      volume(&c.volume()),
      reach((volume->min + volume->max) * 0.5f, glm::length(volume->max - volume->min) * 0.5f) {}

// Whether c is one of the car's own solid colliders as gathered; for a solid collider that is
// the same as lying below the car, without the walk up its parents.
bool VehicleController::owns(const Collider& c) const {
    return std::any_of(checks_.own.begin(), checks_.own.end(), [&](const Own& mine) { return mine.collider == &c; });
}

// Whether one of the car's own colliders touches other above its step height. Each of its
// own looks only at what meets the sphere round its bounds.
bool VehicleController::blocks(const Collider& other) const {
    const Collider::Volume& theirs = other.volume();
    for (const Own& mine : checks_.own)
        if (mine.reach.touches(theirs) && theirs.max.y > mine.volume->min.y + kStepHeight &&
            mine.volume->shape.overlaps(theirs.shape))
            return true;
    return false;
}

}  // namespace engine
