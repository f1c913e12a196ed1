#pragma once
#include "engine/core/Component.h"

namespace game {

// The prison zone: shows the shoot button while a "Player" collider is inside, and fails the
// level when the thief ("Thief") reaches it.
class Prison_Caught_Detection : public engine::Behaviour {
public:
    ENGINE_TYPE(Prison_Caught_Detection)
    static void describe(engine::Describe<Prison_Caught_Detection>& d);

    engine::Ref<engine::GameObject> ShootButton;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void showShootButton(bool shown);
};

}  // namespace game
