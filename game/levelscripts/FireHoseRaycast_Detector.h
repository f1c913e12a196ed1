#pragma once
#include "engine/core/Component.h"

namespace game {

// The fire hose, on its nozzle: every frame it casts a ray along the nozzle's forward axis,
// and while the ray is on a "Fire" collider the controller's fire meter drains by 0.001. An
// empty meter is hidden; in level 2 the controls and the spray go off too and the level is
// complete 2 s later.
class FireHoseRaycast_Detector : public engine::Behaviour {
public:
    ENGINE_TYPE(FireHoseRaycast_Detector)
    static void describe(engine::Describe<FireHoseRaycast_Detector>& d);

    // Scales the ray's direction; the ray itself has no end.
    float rayDistance = 0.0f;

    void lateUpdate() override;
    engine::Sequence delayedLevelComplete();

private:
    void drain();
};

}  // namespace game
