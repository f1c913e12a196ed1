#pragma once
#include "engine/core/Component.h"

namespace game {

// An action-button zone: walking in shows the action button and takes the walking joystick
// away, released as if the finger had been lifted.
class ButtonHandlerAction : public engine::Behaviour {
public:
    ENGINE_TYPE(ButtonHandlerAction)
    static void describe(engine::Describe<ButtonHandlerAction>& d);

    engine::Ref<engine::GameObject> ActionButton;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
