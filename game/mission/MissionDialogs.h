#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

class LevelSetup;

// The objective dialogs over play: the level's briefing and the secondary objectives, by
// number or from the level root's own list. The dialogs, their texts and the selected level
// are the controller's registered fields.
class MissionDialogs {
public:
    // `owner` names the dialogs in the log; the level being played lists its own objectives
    // in its SecondaryObjective_Assign.
    MissionDialogs(const engine::Component& owner, const MissionFields& fields, const LevelSetup& setup)
        : owner_(owner), f_(fields), setup_(setup) {}
    // Bound to one controller's fields.
    MissionDialogs(const MissionDialogs&) = delete;
    MissionDialogs& operator=(const MissionDialogs&) = delete;

    // The selected level's briefing, shown.
    void openBriefing();
    void briefingText(const std::string& text);
    void secondaryText(int32_t number);
    void openSecondary(int32_t number);
    // After 2 s, the level root's next objective.
    engine::Sequence popUpLater();

private:
    void setText(engine::GameObject* dialog, const std::string& text);

    const engine::Component& owner_;
    const MissionFields& f_;
    const LevelSetup& setup_;
};

}  // namespace game
