#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class MiniGunScript;

// The weapon rig: hands the fire button's state to each of its turrets, and moves by the
// four aim-pad buttons in a fixed vertical plane, a fixed step per frame.
class WeaponSetupScript : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponSetupScript)
    static void describe(engine::Describe<WeaponSetupScript>& d);

    std::vector<engine::Ref<MiniGunScript>> miniGuns;
    bool up = false, down = false, left = false, right = false;

    void start() override;
    void update() override;

    void FireButtonState(bool held);
    void UpKeyDown();
    void DownKeyDown();
    void LeftKeyDown();
    void RightKeyDown();
    void UpKeyUp();
    void DownKeyUp();
    void LeftKeyUp();
    void RightKeyUp();
};

}  // namespace game
