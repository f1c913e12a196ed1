#pragma once
#include "engine/core/Component.h"

namespace game {

// A traffic car on its waypoint path. While a "Player" collider is in the zone in front of
// it, it stands and its wheels (children 0 to 3 of its child 0) stop turning; when one
// leaves, it drives on. Enter and stay do the same, so a car resumed by one player collider
// leaving stops again on the next step while another is still inside.
class trafficcarScript : public engine::Behaviour {
public:
    ENGINE_TYPE(trafficcarScript)
    static void describe(engine::Describe<trafficcarScript>& d);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Resumes or pauses the path mover on `car` and turns its four wheels on or off; a
    // missing mover or wheel is logged once and skipped. The level-3 gangster stops the same way.
    static void drive(engine::GameObject& car, bool on, const char* who);
};

}  // namespace game
