/*
 * Handles the homework form in which one component serves all questions. A button passes a number
 * to CompareAnswer, which splits it into right or wrong and a question index for the parallel
 * lists. Right answers go through the shared homework count; when that reaches the target the
 * finishing button appears, and Complete_Pressed checks the count again before it closes the
 * sheet.
 */
#include "game/minigames/HomeWorkHandler.h"

#include "engine/core/Checked.h"
#include "engine/ui/Button.h"
#include "game/minigames/HomeworkMarks.h"
#include "game/mission/MissionEvents.h"

namespace game {

using Self = HomeWorkHandler;

namespace {

constexpr int32_t kQuestions = 3;
constexpr int32_t kAnswersToFinish = 3;

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    // Entry i of each list belongs to question i, so all four need an entry for every question.
    ENGINE_FIELD(d, RightTexture).minSize(kQuestions);
    ENGINE_FIELD(d, WrongTextures).minSize(kQuestions);
    ENGINE_FIELD(d, RightButtons).minSize(kQuestions);
    ENGINE_FIELD(d, WrongButtons).minSize(kQuestions);
    ENGINE_FIELD(d, Ok_Button);
    ENGINE_FIELD(d, mStudyCanvas);
    ENGINE_METHOD(d, CompareAnswer);
    ENGINE_METHOD(d, Complete_Pressed);
}

// A wrong answer never counts against the player; the right one may still follow.
void Self::CompareAnswer(int32_t value) {
    // Values 0 to 2 are the right answers and 3 to 5 the wrong ones: 1 is question 1 right, 4 is
    // question 4 - 3 = 1 wrong. Other values mark nothing.
    if (value >= kQuestions && value < 2 * kQuestions) markWrong(value - kQuestions);
    else if (value >= 0 && value < kQuestions) markRight(value);
    // Tested after every call, whatever the value, so the button also appears if the count reached
    // 3 elsewhere.
    if (homework::answersCounted(*this) == kAnswersToFinish)
        engine::checked::setActive(*this, Ok_Button, "Ok_Button", true);
}

void Self::markWrong(int32_t question) {
    const auto* button = engine::checked::at(*this, WrongButtons, question, "WrongButtons");
    const auto* picture = engine::checked::at(*this, WrongTextures, question, "WrongTextures");
    // The mark needs both the button and its picture; if either is missing the click has no effect
    // here.
    if (auto* wrong = button ? engine::checked::get(*this, *button, "WrongButtons button") : nullptr; wrong && picture)
        homework::mark(*this, *wrong, *picture);
}

void Self::markRight(int32_t question) {
    const auto* button = engine::checked::at(*this, RightButtons, question, "RightButtons");
    const auto* picture = engine::checked::at(*this, RightTexture, question, "RightTexture");
    auto* right = button ? engine::checked::get(*this, *button, "RightButtons button") : nullptr;
    if (!right) return;
    const auto* wrongEntry = engine::checked::at(*this, WrongButtons, question, "WrongButtons");
    engine::Button* wrong = wrongEntry ? engine::checked::get(*this, *wrongEntry, "WrongButtons button") : nullptr;
    // The wrong button may be null at this point and is passed on as such. A refused answer
    // returns before the mark.
    if (!homework::countRight(*this, *right, wrong)) return;
    // The answer has already been counted, so a missing picture costs only the mark.
    if (picture) homework::mark(*this, *right, *picture);
}

// Visible or not, the button acts only at exactly three right answers.
void Self::Complete_Pressed() {
    if (homework::answersCounted(*this) != kAnswersToFinish) return;
    if (MissionEvents* mission = missionEvents(*this)) {
        mission->fadeOverlay(true);
        mission->levelCompleteLater();
    }
    // Outside the mission test, so the sheet closes even when no mission is found.
    engine::checked::setActive(*this, mStudyCanvas, "mStudyCanvas", false);
}

}  // namespace game
