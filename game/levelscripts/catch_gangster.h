#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class MissionEvents;
class fireHandler;

// A gangster vehicle's children as the scene builds them: the ramming volume first, then the
// lights that blink while it breaks down; its headlights are the last child.
namespace gangster_car {
constexpr size_t kRamVolume = 0;
constexpr size_t kHazardLights = 1;
inline engine::GameObject* headlights(const engine::GameObject& car) {
    return car.childCount() > 0 ? car.child(car.childCount() - 1) : nullptr;
}
}  // namespace gangster_car

// The ramming volume around a gangster vehicle (its parent, which carries the vehicle
// controller). Every "Player" hit with the police car or the minigun car faster than 40
// takes speed / 1000 of the health bar and makes the gangster 5 faster; smoke shows at half;
// an empty bar ends the chase the level's way. A gangster on a bike stops at the first touch.
// Once its level's ending has run (levels 3, 7 and 8 at the empty bar, 5 and 8 at the
// breakdown) the gangster takes no more hits, so that ending runs once.
class catch_gangster : public engine::Behaviour {
public:
    ENGINE_TYPE(catch_gangster)
    static void describe(engine::Describe<catch_gangster>& d);

    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Greenbar;  // x of its local scale is the health left; its parent is the frame
    ObjectRef Smoke;
    ObjectRef Explosion;  // for the scene; this behaviour does not read it
    engine::Ref<fireHandler> fireHandle;
    ObjectRef PlayerDot;
    ObjectRef NextGangster;  // may be empty
    bool isBike = false;

    void onTriggerEnter(engine::Collider& other) override;

    engine::Sequence cutscene_6();  // the arrest of level 3
    void InActiveCar();             // takes the vehicle out of the chase

private:
    bool chaseOver(int32_t level) const;
    void ram(MissionEvents& mission);
    void stopped(MissionEvents& mission);
    void speedUpGangster();

    bool over_ = false;  // the ending has run (levels 3, 7 and 8 end at the empty bar)
};

}  // namespace game
