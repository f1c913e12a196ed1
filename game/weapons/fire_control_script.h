#pragma once
#include "engine/core/Component.h"

namespace game {

// The on-screen fire button: keeps a held flag from its pointer down and up, and every frame
// hands it to the weapon rig on `gun_object`, before the turrets take their own step.
class fire_control_script : public engine::Behaviour {
public:
    ENGINE_TYPE(fire_control_script)
    static void describe(engine::Describe<fire_control_script>& d);

    engine::Ref<engine::GameObject> gun_object;  // carries the WeaponSetupScript
    bool down = false;

    void start() override;
    void update() override;

    // For the scene's own pointer bindings; the event's data is not needed.
    void OnPointerDownDelegate();
    void OnPointerUpDelegate();
};

}  // namespace game
