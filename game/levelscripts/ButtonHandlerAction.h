#pragma once
#include "engine/core/Component.h"

namespace game {

// An action-button zone: walking in shows the action button and takes the walking joystick
// away, released as if the finger had been lifted. A button goes again once no "Player" is
// left inside: a button offered at home is no use 200 m down the road. What is not a button
// (a zone that switches on the next checkpoint) stays.
class ButtonHandlerAction : public engine::Behaviour {
public:
    ENGINE_TYPE(ButtonHandlerAction)
    static void describe(engine::Describe<ButtonHandlerAction>& d);

    engine::Ref<engine::GameObject> ActionButton;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int playersInside_ = 0;
};

}  // namespace game
