#include "game/minigames/QuizScreenHandler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionEvents.h"

namespace game {

using engine::Sequence;
using Self = QuizScreenHandler;

namespace {

// Compared with the question number, not with the count of right answers: one wrong answer among
// the first five and a right one on question six pass with five right.
constexpr int32_t kQuestionsToPass = 6;
constexpr int32_t kWrongAnswersToFail = 2;

// Uniform from lo to hi, both included.
int32_t drawInclusive(engine::World& world, int32_t lo, int32_t hi) { return world.random().range(lo, hi + 1); }

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, EquationText);
    ENGINE_FIELD(d, RightAnwerByUserText);
    ENGINE_FIELD(d, WrongAnswerByUserText);
    ENGINE_FIELD(d, Option1);
    ENGINE_FIELD(d, Option2);
    ENGINE_FIELD(d, AlertRight);
    ENGINE_FIELD(d, AlertWrong);
    ENGINE_FIELD(d, QuestionPanel);
    ENGINE_FIELD(d, mQuizScreen);
    ENGINE_FIELD(d, mOperand1);
    ENGINE_FIELD(d, mOperand2);
    ENGINE_FIELD(d, mOperator);
    ENGINE_FIELD(d, mAnswer);
    ENGINE_FIELD(d, RightAnswerCount);
    ENGINE_FIELD(d, WrongAnswerCount);
    ENGINE_FIELD(d, TotalQuestions);
    ENGINE_METHOD(d, GenerateNewEquation);
    ENGINE_METHOD(d, BuildEquation);
    ENGINE_METHOD(d, GetSymbol);
    ENGINE_METHOD(d, CalculateRightAnswer);
    ENGINE_METHOD(d, SetOptions);
    ENGINE_METHOD(d, CheckAnswer);
    ENGINE_METHOD(d, ChangeQuestion);
    ENGINE_METHOD(d, UpdateAnswerByUserText);
}

// The counter texts keep what the scene gives them until the first answer.
void Self::start() {
    // Must come before the counters are set, because it adds one to TotalQuestions itself; the 1
    // below then makes the first question number one.
    GenerateNewEquation();
    RightAnswerCount = 0;
    WrongAnswerCount = 0;
    TotalQuestions = 1;
}

// The second operand is drawn again until it is no larger than the first, so differences
// are never negative.
void Self::GenerateNewEquation() {
    mOperand1 = drawInclusive(world(), 1, 19);
    do {
        mOperand2 = drawInclusive(world(), 1, 19);
    } while (mOperand2 > mOperand1);
    mOperator = drawInclusive(world(), 1, 99) % 3;
    if (auto* text = engine::checked::get(*this, EquationText, "EquationText")) text->text = BuildEquation();
    CalculateRightAnswer();
    SetOptions();
    TotalQuestions += 1;
}

std::string Self::BuildEquation() {
    return " " + std::to_string(mOperand1) + " " + GetSymbol() + " " + std::to_string(mOperand2) + " = ?";
}

char Self::GetSymbol() {
    switch (mOperator) {
        case 0: return '+';
        case 1: return '-';
        case 2: return 'x';
        default: return '?';
    }
}

// Results run from 0, as in 7 - 7, up to 361 for 19 x 19, while the wrong number on the other
// button stays within 1 to 49.
void Self::CalculateRightAnswer() {
    switch (mOperator) {
        case 0: mAnswer = mOperand1 + mOperand2; break;
        case 1: mAnswer = mOperand1 - mOperand2; break;
        case 2: mAnswer = mOperand1 * mOperand2; break;
        default: break;
    }
}

// The wrong number is not compared with the right one: both buttons may show the same.
void Self::SetOptions() {
    // 50 of the 99 numbers are odd, so the right answer lands on Option1 very slightly more often.
    const bool rightOnFirst = drawInclusive(world(), 1, 99) % 2 == 1;
    const auto& right = rightOnFirst ? Option1 : Option2;
    const auto& wrong = rightOnFirst ? Option2 : Option1;
    setLabel(right, rightOnFirst ? "Option1" : "Option2", mAnswer);
    setLabel(wrong, rightOnFirst ? "Option2" : "Option1", drawInclusive(world(), 1, 49));
}

void Self::setLabel(const engine::Ref<engine::Button>& option, const char* field, int32_t number) {
    engine::Button* button = engine::checked::get(*this, option, field);
    const engine::GameObject* child = button ? button->gameObject().child(0) : nullptr;
    if (auto* label =
            button ? engine::checked::on<engine::Text>(*this, child, std::string(field) + " child 0") : nullptr)
        label->text = std::to_string(number);
}

// By text, so a wrong button that happens to show the right number counts as right.
void Self::CheckAnswer(engine::GameObject* value) {
    const auto* shown = engine::checked::on<engine::Text>(*this, value, "answer label");
    if (!shown) return;
    if (shown->text == std::to_string(mAnswer)) {
        RightAnswerCount += 1;
        if (TotalQuestions < kQuestionsToPass) startSequence("ChangeQuestion", ChangeQuestion(1));
        else finish(true);
    } else {
        WrongAnswerCount += 1;
        if (WrongAnswerCount == kWrongAnswersToFail) finish(false);
        else startSequence("ChangeQuestion", ChangeQuestion(0));
    }
}

// The fade runs on the quiz, so it lasts only if the quiz does not sit inside the screen it
// hides.
void Self::finish(bool passed) {
    if (MissionEvents* mission = missionEvents(*this)) {
        mission->fade(*this);
        if (passed) mission->levelCompleteLater();
        else mission->levelFailed();
    }
    engine::checked::setActive(*this, mQuizScreen, "mQuizScreen", false);
}

// The counters change only here, between questions: the quiz ends without writing them.
Sequence Self::ChangeQuestion(int32_t value) {
    if (value != 0 && value != 1) co_return;
    const bool right = value == 1;
    const auto& alert = right ? AlertRight : AlertWrong;
    const char* alertName = right ? "AlertRight" : "AlertWrong";
    engine::checked::setActive(*this, QuestionPanel, "QuestionPanel", false);
    engine::checked::setActive(*this, alert, alertName, true);
    co_await wait(1.0f);
    engine::checked::setActive(*this, alert, alertName, false);
    if (right) {
        GenerateNewEquation();
        UpdateAnswerByUserText();
    } else {
        UpdateAnswerByUserText();
        GenerateNewEquation();
    }
    engine::checked::setActive(*this, QuestionPanel, "QuestionPanel", true);
}

void Self::UpdateAnswerByUserText() {
    if (auto* text = engine::checked::get(*this, RightAnwerByUserText, "RightAnwerByUserText"))
        text->text = "RIGHT ANSWERS " + std::to_string(RightAnswerCount) + "/6";
    if (auto* text = engine::checked::get(*this, WrongAnswerByUserText, "WrongAnswerByUserText"))
        text->text = "WRONG ANSWERS " + std::to_string(WrongAnswerCount) + "/6";
}

}  // namespace game
