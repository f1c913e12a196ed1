/*
 * Checks one clicked answer of the homework sheet and finishes the sheet once enough are right.
 * CompareClickedValues marks the buttons and leaves the counting to the homework helpers, whose
 * shared count then decides both when the finishing button is unlocked and whether ok_btn acts.
 */
#include "game/minigames/CompareHomeWorkOptions.h"

#include "engine/core/Checked.h"
#include "engine/ui/Button.h"
#include "game/minigames/HomeworkMarks.h"
#include "game/mission/MissionEvents.h"

namespace game {

using Self = CompareHomeWorkOptions;

namespace {

constexpr int32_t kAnswersToFinish = 3;

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, value);
    ENGINE_FIELD(d, selectedValue);
    ENGINE_FIELD(d, btn);
    ENGINE_FIELD(d, btn2);
    ENGINE_FIELD(d, correct);
    ENGINE_FIELD(d, wrong);
    ENGINE_FIELD(d, Canavs);
    ENGINE_FIELD(d, ok_button);
    ENGINE_METHOD(d, CompareClickedValues);
    ENGINE_METHOD(d, ok_btn);
}

void Self::CompareClickedValues() {
    if (value != selectedValue) {
        if (auto* wrongButton = engine::checked::get(*this, btn2, "btn2")) homework::mark(*this, *wrongButton, wrong);
        return;
    }
    auto* right = engine::checked::get(*this, btn, "btn");
    // The helper may refuse to count the answer; then nothing is marked and the finishing button
    // stays as it is.
    if (!right || !homework::countRight(*this, *right, engine::checked::get(*this, btn2, "btn2"))) return;
    homework::mark(*this, *right, correct);
    // The count is read again after counting, so the click that brings it from 2 to 3 unlocks the
    // button.
    if (homework::answersCounted(*this) != kAnswersToFinish) return;
    if (auto* finish = engine::checked::on<engine::Button>(*this, ok_button.get(), "ok_button"))
        finish->interactable = true;
}

// Usable or not, the button acts only at exactly three right answers.
void Self::ok_btn() {
    if (homework::answersCounted(*this) != kAnswersToFinish) return;
    engine::checked::setActive(*this, Canavs, "Canavs", false);
    if (MissionEvents* mission = missionEvents(*this)) mission->levelCompleteLater();
}

}  // namespace game
