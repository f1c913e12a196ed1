/*
 * Puts a picture over an answer button and scores right answers through the mission controller,
 * with the buttons' own interactable flags as the record of which questions have counted.
 */
#include "game/minigames/HomeworkMarks.h"

#include "engine/core/Checked.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionEvents.h"

namespace game::homework {

void mark(const engine::Component& owner, engine::Button& button, const engine::Sprite& picture) {
    if (auto* image = engine::checked::on<engine::Image>(owner, &button.gameObject(), "answer button"))
        image->overrideSprite = picture;
}

bool countRight(const engine::Component& owner, engine::Button& right, engine::Button* wrong) {
    MissionEvents* mission = missionEvents(owner);
    // Both tests come before any write, so without a controller the question's buttons keep their
    // state.
    if (!mission || !right.interactable) return false;
    right.interactable = false;
    if (wrong) wrong->interactable = false;
    mission->countAnswer();
    return true;
}

int32_t answersCounted(const engine::Component& owner) {
    MissionEvents* mission = missionEvents(owner);
    return mission ? mission->answersCounted() : 0;
}

}  // namespace game::homework
