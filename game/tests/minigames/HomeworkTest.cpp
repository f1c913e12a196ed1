// Both forms of the homework sheet: marks through the override picture, right answers
// counted once into the controller's `option` count, the finishing buttons that act only at
// three, and the level-complete dialog 3 s after finishing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/CompareHomeWorkOptions.h"
#include "game/minigames/HomeWorkHandler.h"
#include "game/mission/MissionTesting.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Two versions of a three-question sheet are built in the same gameplay world, because both add to
// one counter on the controller. HomeWorkHandler holds all questions in parallel lists and takes a
// numbered answer, while CompareHomeWorkOptions sits on each answer button and compares two
// values. The tests press answers by calling those methods directly, then read marks from the
// buttons' images, the count from the controller and the state of the finishing button. Finishing
// hides the sheet at once, and the dialog follows after this many frames, so that delay has to
// outlast the hidden sheet.
constexpr int kDialogFrames = 3 * 60;

engine::Button* answerButton(engine::World& world, const std::string& name, GameObject* parent) {
    GameObject* o = world.createObject(name, parent);
    // The picture is named after the button, so a test can tell that marking left the original
    // picture in place.
    o->addComponent<engine::Image>()->sprite = {name};
    return o->addComponent<engine::Button>();
}

// The sheet of the first form: three questions in lists.
void buildSheet(engine::World& world) {
    GameObject* sheet = world.createObject("Sheet");
    auto* h = sheet->addComponent<HomeWorkHandler>();
    // The handler's own object is also the sheet it hides on finishing.
    h->mStudyCanvas = sheet;
    // The position in the lists ties a question together. Answer value q is the right one for
    // question q and q + 3 the wrong one: 5 marks the wrong button of question 2.
    for (int q = 0; q < 3; ++q) {
        h->RightButtons.emplace_back(answerButton(world, "Right" + std::to_string(q), sheet));
        h->WrongButtons.emplace_back(answerButton(world, "Wrong" + std::to_string(q), sheet));
        h->RightTexture.push_back({"tick" + std::to_string(q)});
        h->WrongTextures.push_back({"cross" + std::to_string(q)});
    }
    h->Ok_Button = world.createObject("SheetOk", sheet);
    h->Ok_Button->setActive(false);
}

// The sheet of the second form: one behaviour per answer button.
void buildOptionSheet(engine::World& world) {
    GameObject* sheet = world.createObject("OptionSheet");
    GameObject* ok = world.createObject("OptionOk", sheet);
    // This form keeps its finishing button visible but locked, where the first form hides it.
    ok->addComponent<engine::Button>()->interactable = false;
    for (int q = 0; q < 3; ++q) {
        engine::Button* right = answerButton(world, "OptionRight" + std::to_string(q), sheet);
        engine::Button* wrong = answerButton(world, "OptionWrong" + std::to_string(q), sheet);
        // Both buttons of a question know the pair and the expected value; only their own value
        // differs. For q = 1 both expect 11, the right one carries 11 and the wrong one 21.
        for (engine::Button* b : {right, wrong}) {
            auto* o = b->gameObject().addComponent<CompareHomeWorkOptions>();
            o->selectedValue = 10 + q;
            o->value = b == right ? 10 + q : 20 + q;
            o->btn = right;
            o->btn2 = wrong;
            o->correct = {"correct"};
            o->wrong = {"wrong"};
            o->Canavs = sheet;
            // All six behaviours share one finishing button, so whichever brings the count to
            // three can unlock it.
            o->ok_button = ok;
        }
    }
}

struct HomeworkTest : ::testing::Test {
    void SetUp() override {
        g = std::make_unique<GameplayFixture>(GameplayFixture::Options{.level = 12, .extend = [](engine::World& w) {
                                                                           buildSheet(w);
                                                                           buildOptionSheet(w);
                                                                       }});
        sheet = g->object("Sheet").getComponent<HomeWorkHandler>();
    }
    Gameplay_Script_Handler& c() { return g->controller(); }
    // The name is empty until the button has been marked.
    static std::string mark(const engine::Ref<engine::Button>& b) {
        return b->gameObject().getComponent<engine::Image>()->overrideSprite.name;
    }
    static std::string picture(const engine::Ref<engine::Button>& b) {
        return b->gameObject().getComponent<engine::Image>()->sprite.name;
    }
    CompareHomeWorkOptions& option(const std::string& name) {
        return *g->object(name).getComponent<CompareHomeWorkOptions>();
    }
    engine::Button& optionOk() { return *g->object("OptionOk").getComponent<engine::Button>(); }
    // The level-complete dialog comes exactly 3 s of game time after finishing.
    void expectDialogAfterThreeSeconds() {
        // Call this straight after finishing, with no step between: 179 frames must pass without
        // the dialog, and the 180th brings it.
        g->step(kDialogFrames - 1);
        EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
        g->step();
        EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());
    }

    std::unique_ptr<GameplayFixture> g;
    HomeWorkHandler* sheet = nullptr;
};

TEST_F(HomeworkTest, WrongThenRightCountsOnceAndLocksTheQuestion) {
    sheet->CompareAnswer(3);
    EXPECT_EQ(mark(sheet->WrongButtons[0]), "cross0");
    EXPECT_EQ(picture(sheet->WrongButtons[0]), "Wrong0");  // still set underneath
    EXPECT_EQ(fieldsOf(c()).option, 0);

    // The first press counts and locks both buttons of the question; the three repeats arrive by
    // direct call, past the locked buttons, and still must not count.
    for (int press = 0; press < 4; ++press) sheet->CompareAnswer(0);
    EXPECT_EQ(mark(sheet->RightButtons[0]), "tick0");
    EXPECT_FALSE(sheet->WrongButtons[0]->interactable);
    EXPECT_FALSE(sheet->RightButtons[0]->interactable);
    EXPECT_EQ(fieldsOf(c()).option, 1);

    // Valid answers run from 0 to 5, so these lie just below, just above and far above the range.
    // They must change neither the count nor the marks of the other questions.
    for (int value : {-1, 6, 42}) sheet->CompareAnswer(value);
    EXPECT_EQ(fieldsOf(c()).option, 1);
    for (int q = 1; q < 3; ++q) {
        EXPECT_EQ(mark(sheet->RightButtons[q]), "");
        EXPECT_EQ(mark(sheet->WrongButtons[q]), "");
    }
    EXPECT_FALSE(sheet->Ok_Button->activeSelf());
}

TEST_F(HomeworkTest, SheetFinishesOnlyAtThreeRightAnswers) {
    sheet->Ok_Button->setActive(true);  // visible through the scene
    sheet->CompareAnswer(1);
    sheet->CompareAnswer(5);
    sheet->CompareAnswer(2);
    // Two answers were right and one wrong, so the count is 2 and pressing has no effect: the
    // sheet stays and no fade begins.
    sheet->Complete_Pressed();
    EXPECT_TRUE(sheet->gameObject().activeSelf());
    EXPECT_FALSE(fieldsOf(c()).fadeToBlack->activeSelf());

    // Hidden again, so that its reappearance below can only come from the third right answer.
    sheet->Ok_Button->setActive(false);
    sheet->CompareAnswer(0);
    EXPECT_EQ(fieldsOf(c()).option, 3);
    EXPECT_TRUE(sheet->Ok_Button->activeSelf());
    sheet->CompareAnswer(0);
    sheet->CompareAnswer(2);
    EXPECT_EQ(fieldsOf(c()).option, 3);  // cannot pass 3 and lock the finish

    sheet->Complete_Pressed();
    EXPECT_TRUE(fieldsOf(c()).fadeToBlack->activeSelf());
    EXPECT_FALSE(sheet->gameObject().activeSelf());
    expectDialogAfterThreeSeconds();
}

TEST_F(HomeworkTest, OptionButtonsMarkCountOnceAndEnableTheFinishAtThree) {
    option("OptionWrong1").CompareClickedValues();
    EXPECT_EQ(mark(option("OptionWrong1").btn2), "wrong");
    EXPECT_EQ(fieldsOf(c()).option, 0);

    for (int press = 0; press < 3; ++press) option("OptionRight1").CompareClickedValues();
    EXPECT_EQ(mark(option("OptionRight1").btn), "correct");
    EXPECT_FALSE(option("OptionRight1").btn2->interactable);
    EXPECT_EQ(fieldsOf(c()).option, 1);

    optionOk().interactable = true;  // usable through the scene, still too early
    option("OptionRight1").ok_btn();
    EXPECT_TRUE(g->object("OptionSheet").activeSelf());
    optionOk().interactable = false;

    // This makes two right answers, one short of unlocking the button.
    option("OptionRight0").CompareClickedValues();
    EXPECT_FALSE(optionOk().interactable);
    option("OptionRight2").CompareClickedValues();
    EXPECT_EQ(fieldsOf(c()).option, 3);
    EXPECT_TRUE(optionOk().interactable);

    // Called on a wrong answer's behaviour on purpose: finishing depends on the shared count, not
    // on which button's behaviour is asked.
    option("OptionWrong2").ok_btn();
    EXPECT_FALSE(g->object("OptionSheet").activeSelf());
    // Unlike the first form, this one finishes without the fade to black, yet the dialog takes
    // just as long.
    EXPECT_FALSE(fieldsOf(c()).fadeToBlack->activeSelf());
    expectDialogAfterThreeSeconds();
}

TEST_F(HomeworkTest, BothFormsCountIntoOneCounter) {
    sheet->CompareAnswer(0);
    sheet->CompareAnswer(1);
    // The third right answer comes from the other sheet, which unlocks its own finishing button at
    // once.
    option("OptionRight2").CompareClickedValues();
    EXPECT_EQ(fieldsOf(c()).option, 3);
    EXPECT_TRUE(optionOk().interactable);
    EXPECT_FALSE(sheet->Ok_Button->activeSelf());  // the first form looks only when it counts
    // The wrong answer to question 1, which is already settled. It adds nothing, but the call
    // looks at the count again, finds 3 and shows the button.
    sheet->CompareAnswer(4);
    EXPECT_TRUE(sheet->Ok_Button->activeSelf());
    sheet->Complete_Pressed();
    EXPECT_FALSE(sheet->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
