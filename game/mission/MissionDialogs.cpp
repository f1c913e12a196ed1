/*
 * Fills and shows the two objective dialogs. The briefing and the numbered objectives index the
 * controller's lists, while the delayed pop-up reads the level root's own list and keeps its place
 * there in `indexNum`. Texts go in through `setText`, which finds the label by child position, so
 * both dialogs must keep that layout.
 */
#include "game/mission/MissionDialogs.h"

#include "engine/core/Checked.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelSetup.h"
#include "game/mission/SecondaryObjective_Assign.h"

namespace game {

using engine::GameObject;
using engine::checked::setActive;

namespace {

// A dialog's panel is its second child, and the panel's first child holds its text.
constexpr size_t kDialogPanel = 1;
constexpr size_t kPanelText = 0;

}  // namespace

void MissionDialogs::setText(GameObject* dialog, const std::string& text) {
    GameObject* panel = dialog ? dialog->child(kDialogPanel) : nullptr;
    GameObject* line = panel ? panel->child(kPanelText) : nullptr;
    auto* widget = line ? line->getComponent<engine::Text>() : nullptr;
    if (!widget) {
        engine::checked::log(owner_, "dialog has no text on child 0 of child 1");
        return;
    }
    widget->text = text;
}

void MissionDialogs::openBriefing() {
    // Levels count from 1, so level 3 reads entry 2. Without an entry the dialog still opens, with
    // the text it already had.
    if (const std::string* text =
            engine::checked::at(owner_, f_.objectiveText, int64_t(f_.selectedLevel_Prefs) - 1, "objectiveText"))
        briefingText(*text);
    setActive(f_.objective_dailoug, true);
}

void MissionDialogs::briefingText(const std::string& text) { setText(f_.objective_dailoug.get(), text); }

void MissionDialogs::secondaryText(int32_t number) {
    // Unlike the briefing's level, `number` is the index itself: 0 reads the first text.
    if (const std::string* text = engine::checked::at(owner_, f_.secObjective, number, "secObjective"))
        setText(f_.secObjective_dailoug.get(), *text);
}

void MissionDialogs::openSecondary(int32_t number) {
    setActive(f_.secObjective_dailoug, true);
    secondaryText(number);
}

engine::Sequence MissionDialogs::popUpLater() {
    co_await engine::WaitSeconds{2.0f};
    setActive(f_.secObjective_dailoug, true);
    // Looked up after the wait, so the root current by then counts.
    GameObject* root = setup_.currentRoot();
    auto* assign = root ? root->getComponent<SecondaryObjective_Assign>() : nullptr;
    if (!assign) {
        engine::checked::log(owner_, "the level root has no SecondaryObjective_Assign");
        co_return;
    }
    // Past the end the dialog keeps the text it has.
    if (const std::string* text = engine::checked::at(owner_, assign->objectives, assign->indexNum, "objectives")) {
        setText(f_.secObjective_dailoug.get(), *text);
        // Moves on only after a text was found: with two entries it stops at 2.
        ++assign->indexNum;
    }
}

}  // namespace game
