#pragma once
#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

// The gameplay scene's control sets (driving or walking) and its three HUD button groups.
// The objects are the controller's registered fields, read where they stand so a scene's
// later assignment is seen; an empty one is skipped.
class ControlModes {
public:
    explicit ControlModes(const MissionFields& fields) : f_(fields) {}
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
    void showGroups(bool shown);

    const MissionFields& f_;
};

}  // namespace game
