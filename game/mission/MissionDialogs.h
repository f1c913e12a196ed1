#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The objective dialogs over play: the level's briefing and the secondary objectives, by
// number or from the level root's own list. The dialogs, their texts and the selected level
// are the controller's registered fields, held by reference.
class MissionDialogs {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    struct Fields {
        const ObjectRef& objective_dailoug;
        const ObjectRef& secObjective_dailoug;
        const std::vector<std::string>& objectiveText;  // entry N - 1 for level N
        const std::vector<std::string>& secObjective;   // by objective number
        const int32_t& selectedLevel_Prefs;
    };

    // `owner` names the dialogs in the log; `levelRoot` answers the level being played (or
    // null), whose SecondaryObjective_Assign lists its own objectives.
    MissionDialogs(const engine::Component& owner, const Fields& fields, std::function<engine::GameObject*()> levelRoot)
        : owner_(owner), f_(fields), levelRoot_(std::move(levelRoot)) {}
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
    Fields f_;
    std::function<engine::GameObject*()> levelRoot_;
};

}  // namespace game
