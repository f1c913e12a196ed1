#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The two-choice arithmetic quiz on the quiz screen. Each question is a sum, difference or
// product of two numbers below 20; one button shows the right result, the other a random
// number. A right answer on the sixth question or later passes the level, the second wrong
// answer fails it.
class QuizScreenHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(QuizScreenHandler)
    static void describe(engine::Describe<QuizScreenHandler>& d);

    engine::Ref<engine::Text> EquationText;
    engine::Ref<engine::Text> RightAnwerByUserText;
    engine::Ref<engine::Text> WrongAnswerByUserText;
    engine::Ref<engine::Button> Option1, Option2;  // each shows its number on child 0
    engine::Ref<engine::GameObject> AlertRight, AlertWrong;
    engine::Ref<engine::GameObject> QuestionPanel;
    engine::Ref<engine::GameObject> mQuizScreen;
    int32_t mOperand1 = 0, mOperand2 = 0;
    int32_t mOperator = 0;  // 0 addition, 1 subtraction, 2 multiplication
    int32_t mAnswer = 0;
    int32_t RightAnswerCount = 0, WrongAnswerCount = 0;
    int32_t TotalQuestions = 0;  // the question now shown, from 1

    void start() override;
    void GenerateNewEquation();
    std::string BuildEquation();
    char GetSymbol();
    void CalculateRightAnswer();
    void SetOptions();
    // Both buttons pass the object of the text element that shows their own number.
    void CheckAnswer(engine::GameObject* value);
    engine::Sequence ChangeQuestion(int32_t value);
    void UpdateAnswerByUserText();

private:
    void setLabel(const engine::Ref<engine::Button>& option, const char* field, int32_t number);
    void finish(bool passed);
};

}  // namespace game
