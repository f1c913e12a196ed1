#include "game/levelscripts/FireHoseRaycast_Detector.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "game/mission/Levels.h"
#include "game/mission/MissionEvents.h"

namespace game {

using Self = FireHoseRaycast_Detector;

namespace {

// Per frame on target, so how long a fire takes depends on the frame rate.
constexpr float kDrainPerFrame = 0.001f;

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, rayDistance);
    ENGINE_METHOD(d, delayedLevelComplete);
}

void Self::lateUpdate() {
    const engine::GameObject& nozzle = gameObject();
    const auto hit = world().system<engine::PhysicsWorld>().raycast(nozzle.position(), nozzle.forward() * rayDistance);
    if (!hit) return;
    const engine::GameObject& struck = hit->collider->gameObject();
    engine::log(struck.name);
    if (struck.tag == "Fire") drain();
}

// A meter that rests on 0 repeats the end every frame the ray stays on the fire; the
// controller keeps the first completion. A lower limit other than 0 never reads 0.
void Self::drain() {
    MissionEvents* mission = missionEvents(*this);
    engine::Slider* meter = mission ? mission->fireMeter(*this) : nullptr;
    if (!meter) return;
    meter->setValue(meter->value() - kDrainPerFrame);
    if (meter->value() != 0.0f) return;
    meter->gameObject().setActive(false);
    const Level* level = levelRow(mission->levelNumber());
    if (level && level->hoseEndsLevel) startSequence("delayedLevelComplete", delayedLevelComplete());
}

// Runs on the nozzle, so the spray must sit elsewhere for this to outlive switching it off.
engine::Sequence Self::delayedLevelComplete() {
    if (MissionEvents* mission = missionEvents(*this)) {
        mission->freeze();
        mission->hideButtons();
        mission->sprayOff(*this);
    }
    co_await wait(2.0f);
    if (MissionEvents* mission = missionEvents(*this)) mission->levelComplete();
}

}  // namespace game
