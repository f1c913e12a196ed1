#pragma once
#include "engine/core/Component.h"

namespace game {

// The fire hose's aim, on its nozzle: while the spray button is held (`sprayingWater`), the
// fire-fighter holding the hose turns to face the fire every frame, so the nozzle's ray
// (FireHoseRaycast_Detector) meets it.
class HoseAim : public engine::Behaviour {
public:
    ENGINE_TYPE(HoseAim)
    static void describe(engine::Describe<HoseAim>& d);

    engine::Ref<engine::GameObject> hoseInHand_Person;
    engine::Ref<engine::GameObject> fire;
    bool sprayingWater = false;

    void update() override;
};

}  // namespace game
