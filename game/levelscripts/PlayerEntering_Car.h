#pragma once
#include "engine/core/Component.h"

namespace game {

// The entry volume beside a vehicle. The walker stepping in starts the 4 s fade; 2 s later,
// under the dark overlay, the level's vehicle takes the player (driving input, follow camera,
// the walker and its camera hidden, the driving controls on). Set the other way it gives the
// walking controls back after 2 s. It works once.
class PlayerEntering_Car : public engine::Behaviour {
public:
    ENGINE_TYPE(PlayerEntering_Car)
    static void describe(engine::Describe<PlayerEntering_Car>& d);

    bool enableCarControls = false;
    bool enableThirdPersonControl = false;  // only looked at when enableCarControls is false
    // Shown by the take-over: the fire-truck level's protocol object (level 2) and the
    // on-screen fire button of the minigun car (levels 5 and 8).
    engine::Ref<engine::GameObject> Protocol;
    engine::Ref<engine::GameObject> FireButton;

    void onTriggerEnter(engine::Collider& other) override;

    engine::Sequence delayedEnableCarControls();
    engine::Sequence delayedEnableThirdPersonControls();
};

}  // namespace game
