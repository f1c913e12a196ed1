#pragma once
#include "engine/core/Component.h"

namespace engine {
class Joystick;
}

namespace game {

// The gameplay scene's control sets (driving or walking) and its three HUD button groups.
// The objects are the controller's registered fields, held by reference so a scene's later
// assignment is seen; an empty one is skipped.
class ControlModes {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    struct Fields {
        const engine::Ref<engine::Joystick>& joystick;
        const ObjectRef& vehicleControls;
        const ObjectRef& thirdPersonControl;
        const ObjectRef& gp_1;
        const ObjectRef& gp_2;
        const ObjectRef& gp_3;
    };

    explicit ControlModes(const Fields& fields) : f_(fields) {}
    // Bound to one controller's fields.
    ControlModes(const ControlModes&) = delete;
    ControlModes& operator=(const ControlModes&) = delete;

    void driving();
    void walking();
    // The stick stopped and the third button group hidden.
    void freeze();
    // As freeze, the stick stopped only while a walking control set is there.
    void unfreeze();
    void hideButtons();
    void showButtons();

private:
    void stopStick(bool stopped);

    Fields f_;
};

}  // namespace game
