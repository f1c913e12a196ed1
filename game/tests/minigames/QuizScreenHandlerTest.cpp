// The arithmetic quiz: the seeded draws and their ranges, the equation text, the right
// answer on the drawn side, checking by text, the alerts and the 1 s changes, counters
// written only between questions, and passing and failing as tabled.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Binding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/minigames/QuizScreenHandler.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

constexpr int kAlertFrames = 60;
constexpr int kDialogFrames = 3 * 60;

engine::Text* text(engine::World& world, const std::string& name, GameObject* parent, const std::string& shown = "") {
    auto* t = world.createObject(name, parent)->addComponent<engine::Text>();
    t->text = shown;
    return t;
}

// An answer button bound, as in the scene, to CheckAnswer with its own label.
engine::Button* option(engine::World& world, const std::string& name, GameObject* panel, GameObject* quiz) {
    GameObject* o = world.createObject(name, panel);
    GameObject* label = world.createObject("Label", o);
    label->addComponent<engine::Text>();
    auto* button = o->addComponent<engine::Button>();
    engine::Binding check;
    check.target = quiz;
    check.component = "QuizScreenHandler";
    check.member = "CheckAnswer";
    check.arg = engine::Ref<GameObject>(label);
    check.hasArg = true;
    button->onClick.push_back(check);
    return button;
}

// The quiz sits on the controller's quiz canvas, beside the screen it hides at the end.
void buildQuiz(engine::World& world) {
    GameObject* canvas = world.find("QuizCanvas");
    auto* q = canvas->addComponent<QuizScreenHandler>();
    GameObject* screen = world.createObject("QuizScreen", canvas);
    q->mQuizScreen = screen;
    q->EquationText = text(world, "Equation", screen);
    q->RightAnwerByUserText = text(world, "RightCount", screen, "scene right");
    q->WrongAnswerByUserText = text(world, "WrongCount", screen, "scene wrong");
    GameObject* panel = world.createObject("QuestionPanel", screen);
    q->QuestionPanel = panel;
    q->Option1 = option(world, "Option1", panel, canvas);
    q->Option2 = option(world, "Option2", panel, canvas);
    for (auto* alert : {&q->AlertRight, &q->AlertWrong}) {
        *alert = world.createObject(alert == &q->AlertRight ? "AlertRight" : "AlertWrong", screen);
        (*alert)->setActive(false);
    }
}

// One question as the quiz must draw it, from the same generator in the same order.
struct Question {
    int32_t a, b, op, answer, other;
    bool rightOnFirst;
};

Question draw(engine::Random& r) {
    Question q{};
    q.a = r.range(1, 20);
    do q.b = r.range(1, 20);
    while (q.b > q.a);
    q.op = r.range(1, 100) % 3;
    q.answer = q.op == 0 ? q.a + q.b : q.op == 1 ? q.a - q.b : q.a * q.b;
    q.rightOnFirst = r.range(1, 100) % 2 == 1;
    q.other = r.range(1, 50);
    return q;
}

struct QuizTest : ::testing::Test {
    static constexpr uint64_t kSeed = 7;

    void SetUp() override { start(kSeed); }
    void start(uint64_t seed) {
        g.reset();  // one world at a time
        g = std::make_unique<GameplayFixture>(GameplayFixture::Options{.level = 11, .extend = buildQuiz});
        quiz = g->object("QuizCanvas").getComponent<QuizScreenHandler>();
        g->world.random().reseed(seed);
        fieldsOf(g->controller()).mQuizCanvas->setActive(true);
        g->step();
    }
    Gameplay_Script_Handler& c() { return g->controller(); }
    static const std::string& label(const engine::Ref<engine::Button>& b) {
        return b->gameObject().child(0)->getComponent<engine::Text>()->text;
    }
    const std::string& rightText() { return quiz->RightAnwerByUserText->text; }
    const std::string& wrongText() { return quiz->WrongAnswerByUserText->text; }
    // Presses a button that shows the right answer, or one that does not.
    void answer(bool right) {
        const std::string expected = std::to_string(quiz->mAnswer);
        for (const auto* b : {&quiz->Option1, &quiz->Option2})
            if ((label(*b) == expected) == right) return (*b)->click();
        FAIL() << "both buttons show " << expected;
    }
    bool onAlert(bool right) {
        return !quiz->QuestionPanel->activeSelf() && (right ? quiz->AlertRight : quiz->AlertWrong)->activeSelf();
    }

    std::unique_ptr<GameplayFixture> g;
    QuizScreenHandler* quiz = nullptr;
};

TEST_F(QuizTest, EachQuestionShowsTheSeededDrawsWithTheRightAnswerOnTheDrawnSide) {
    engine::Random expected(kSeed);
    for (int32_t number = 1; number <= 5; ++number) {
        const Question q = draw(expected);
        ASSERT_EQ(quiz->TotalQuestions, number);
        EXPECT_EQ(quiz->mOperand1, q.a);
        EXPECT_EQ(quiz->mOperand2, q.b);
        EXPECT_EQ(quiz->mOperator, q.op);
        EXPECT_EQ(quiz->mAnswer, q.answer);
        EXPECT_EQ(quiz->EquationText->text,
                  " " + std::to_string(q.a) + " " + "+-x"[q.op] + " " + std::to_string(q.b) + " = ?");
        EXPECT_EQ(label(q.rightOnFirst ? quiz->Option1 : quiz->Option2), std::to_string(q.answer));
        EXPECT_EQ(label(q.rightOnFirst ? quiz->Option2 : quiz->Option1), std::to_string(q.other));
        if (number == 1) {
            EXPECT_EQ(rightText(), "scene right");  // the first question keeps the scene's counters
            EXPECT_EQ(wrongText(), "scene wrong");
        }
        answer(true);
        g->step(kAlertFrames);
    }
}

TEST_F(QuizTest, OutcomesAsTabled) {
    struct Case {
        std::string answers;  // R right, W wrong
        bool passed;
        int32_t questions, right, wrong;
        std::string rightShown, wrongShown;  // as last written, between questions
    };
    const Case cases[] = {
        {"RRRRRR", true, 6, 6, 0, "RIGHT ANSWERS 5/6", "WRONG ANSWERS 0/6"},
        {"RRWRRR", true, 6, 5, 1, "RIGHT ANSWERS 4/6", "WRONG ANSWERS 1/6"},
        {"RRRRRWR", true, 7, 6, 1, "RIGHT ANSWERS 5/6", "WRONG ANSWERS 1/6"},
        {"RWRW", false, 4, 2, 2, "RIGHT ANSWERS 2/6", "WRONG ANSWERS 1/6"},
        {"WW", false, 2, 0, 2, "RIGHT ANSWERS 0/6", "WRONG ANSWERS 1/6"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.answers);
        start(kSeed);
        for (size_t i = 0; i < row.answers.size(); ++i) {
            const bool right = row.answers[i] == 'R';
            answer(right);
            if (i + 1 == row.answers.size()) break;
            ASSERT_TRUE(onAlert(right));
            g->step(kAlertFrames - 1);
            ASSERT_TRUE(onAlert(right));
            g->step();
            ASSERT_FALSE(onAlert(right));
            ASSERT_TRUE(quiz->QuestionPanel->activeSelf());
        }
        EXPECT_EQ(quiz->TotalQuestions, row.questions);
        EXPECT_EQ(quiz->RightAnswerCount, row.right);
        EXPECT_EQ(quiz->WrongAnswerCount, row.wrong);
        EXPECT_EQ(rightText(), row.rightShown);
        EXPECT_EQ(wrongText(), row.wrongShown);
        EXPECT_FALSE(quiz->mQuizScreen->activeSelf());
        EXPECT_TRUE(fieldsOf(c()).fadeToBlack->activeSelf());  // the quiz's own fade
        EXPECT_EQ(fieldsOf(c()).level_fail->activeSelf(), !row.passed);
        g->step(kDialogFrames - 1);
        EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
        g->step();
        EXPECT_EQ(fieldsOf(c()).level_complete->activeSelf(), row.passed);
        if (!row.passed) continue;  // a failed level freezes game time after 1 s
        g->step(60);
        EXPECT_FALSE(fieldsOf(c()).fadeToBlack->activeSelf());  // faded back 4 s after the answer
    }
}

TEST_F(QuizTest, AnswersAreCheckedByTheirText) {
    // With this seed the second question's wrong number happens to be its answer, 14.
    start(2024);
    engine::Random expected(2024);
    draw(expected);
    const Question second = draw(expected);
    answer(true);
    g->step(kAlertFrames);
    ASSERT_EQ(quiz->mAnswer, 14);
    ASSERT_EQ(second.other, 14);
    const auto& wrong = second.rightOnFirst ? quiz->Option2 : quiz->Option1;
    ASSERT_EQ(label(wrong), "14");
    wrong->click();
    EXPECT_EQ(quiz->RightAnswerCount, 2);
    EXPECT_TRUE(onAlert(true));
    g->step(kAlertFrames);

    // The same value written differently is not the same text.
    quiz->Option1->gameObject().child(0)->getComponent<engine::Text>()->text = "0" + std::to_string(quiz->mAnswer);
    quiz->Option1->click();
    EXPECT_EQ(quiz->WrongAnswerCount, 1);
    EXPECT_TRUE(onAlert(false));
}

}  // namespace
}  // namespace game
