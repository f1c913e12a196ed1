#pragma once
#include <vector>

#include "engine/actors/ActorSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A simple car: speed along its forward, turned about the up axis. The player drives it
// with the "throttle", "brake", "handbrake" and "steer" controls or the keys (W/Up, S/Down,
// A/D or Left/Right, Space for the handbrake) while acceptDrivingInput is set; the keys only
// while no walking player is active. S and brake drive backwards once it stands. Off the
// throttle, engine braking, rolling resistance and air drag slow it, so a car let go at
// 70 km/h stands within about 4 s; the steering turns it less the faster it goes. In AI mode it
// drives through the children of aiPath in order, looping. Running into a solid collider
// that is not its own stops it dead; a car driven by input that meets it at a slant scrapes
// along that side of the solid's box instead, keeping the share of its speed along it. While the nearest rigid body on
// it or above it is kinematic it does not drive at all (speed 0) and stays where it is put.
class VehicleController : public Actor {
public:
    ENGINE_TYPE(VehicleController)

    bool acceptDrivingInput = false;
    float maxSpeedKmh = 120.0f;
    float maxReverseKmh = 20.0f;
    float acceleration = 6.0f;      // m/s²
    float brakeDecel = 12.0f;       // m/s²
    float steerDegPerSec = 90.0f;   // at walking pace; less at speed
    float engineBrakeDecel = 5.0f;  // m/s², off the throttle in gear
    float rollingDecel = 0.5f;      // m/s², always
    float dragPerSpeed2 = 0.0015f;  // m/s² per (m/s)², always
    // Signed (negative backwards); writing it changes the speed at once.
    float currentSpeedKmh = 0.0f;

    Ref<GameObject> aiPath;
    float aiSpeedKmh = 40.0f;
    bool aiEnabled = false;

    static void describe(Describe<VehicleController>& d);
    ActorSystem::Phase phase() const override { return ActorSystem::Phase::Vehicle; }
    void step(float delta) override;

    size_t aiNextWaypoint() const { return aiNext_; }

private:
    bool heldByBody() const;
    void driveByInput(float delta);
    void driveAlongPath(float delta);
    float resistance(float v, bool coasting) const;
    void turn(float degrees);
    bool runsIntoSomething(const glm::vec3& from, const glm::quat& facing);
    const Collider* firstObstacle(const glm::vec3& from, const glm::quat& facing);
    void stop(const glm::vec3& from, const glm::quat& facing);
    void slideOrStop(const glm::vec3& from, const glm::quat& facing, const glm::vec3& move, const Collider& wall);
    void obstacles(std::vector<const Collider*>& out);
    bool gatherOwn();
    const std::vector<const Collider*>& mine();
    void measureOwn();
    bool owns(const Collider& c) const;
    bool blocks(const Collider& other) const;

    size_t aiNext_ = 0;
    // The obstacle checks' lists, kept so that a driving step allocates nothing.
    struct Own {
        // The collider's volume at the car's pose now, with the sphere round its bounds.
        explicit Own(const Collider& c);
        const Collider* collider;
        const Collider::Volume* volume;
        PhysicsWorld::Sphere reach;
    };
    struct Checks {
        // Every collider of the car in the world, in creation order, as of these counts.
        std::vector<const Collider*> mine;
        uint64_t membership = 0, structureChanges = 0;  // 0: not gathered yet
        std::vector<Own> own;
        std::vector<const Collider*> now;
    } checks_;
};

}  // namespace engine
