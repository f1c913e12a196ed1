/*
 * Plays a level's scripted rows: `perform` carries out a row's actions in order on the
 * controller's fields and parts. Briefing, follow-up and step rows all go through it, but only
 * `step` advances the shared counter `levelTasks`, which picks the step row and gates
 * `OnlyAfterStep0`. Fades, cutscenes and the radio are merely started on the owner, and the row
 * goes on without waiting for them.
 */
#include "game/mission/TaskChain.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Audio.h"
#include "game/mission/ControlModes.h"
#include "game/mission/LevelEnd.h"
#include "game/mission/LevelSetup.h"
#include "game/mission/MissionCutscenes.h"
#include "game/mission/MissionDialogs.h"
#include "game/mission/MissionFades.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/mission/TimeScript.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using engine::checked::setActive;
using Kind = LevelAction::Kind;

namespace {

// Entry `index` of a row list, or null past its end.
const LevelActions* rowOf(const std::vector<LevelActions>& rows, int64_t index) {
    // Compared as signed numbers, so -1 gives null instead of turning into a huge unsigned index.
    return index >= 0 && index < int64_t(rows.size()) ? &rows[size_t(index)] : nullptr;
}

}  // namespace

void TaskChain::briefingDone() {
    if (const Level* row = levelRow(f_.selectedLevel_Prefs)) perform(row->briefing);
}

void TaskChain::followUpDone() {
    if (const Level* row = levelRow(f_.selectedLevel_Prefs)) perform(row->followUp);
}

void TaskChain::step(int32_t number) {
    const Level* level = levelRow(number);
    if (!level) return;
    if (level->stepLog) engine::log(level->stepLog);
    if (const LevelActions* row = rowOf(level->steps, f_.levelTasks)) perform(*row);
    // Counts after the row has run, so its actions still see their own step's number: the first
    // call runs row 0 and leaves 1. It counts on even when the level has no row for the step.
    ++f_.levelTasks;
}

void TaskChain::perform(const LevelActions& actions) {
    for (const LevelAction& a : actions) {
        switch (a.kind) {
            case Kind::Log: engine::log(a.text); break;
            case Kind::Objective: p_.dialogs.openSecondary(a.number); break;
            case Kind::Fade: p_.fades.start(owner_); break;
            case Kind::HideButtons: p_.controls.hideButtons(); break;
            case Kind::Show: setActive(f_.*a.object, true); break;
            case Kind::Hide: setActive(f_.*a.object, false); break;
            case Kind::BringVehicleIn: bringVehicleIn(a); break;
            case Kind::Drive: p_.setup.acceptDrivingInput((f_.*a.object).get()); break;
            case Kind::Timer: startTimer(a.seconds); break;
            case Kind::LevelChild: p_.setup.activateChild(size_t(a.number)); break;
            case Kind::WalkerIn: hooks_.walkerIn(a.seconds); break;
            case Kind::Cutscene: owner_.startSequence(a.text, (p_.cutscenes.*a.sequence)()); break;
            case Kind::Radio: startRadio(a.number, a.upper); break;
            case Kind::Music: hooks_.music(); break;
            case Kind::OwnSound: playOwnSound(); break;
            case Kind::Complete: p_.end.complete(); break;
            case Kind::CompleteIn: owner_.invoke("level_complete_dailoug", a.seconds); break;
            case Kind::EndProtocol:
                // The countdown looks at this flag only after its next tick, so it ends up to a
                // second later.
                if (f_.Protocol_Detection_Script) f_.Protocol_Detection_Script->shouldLoop = false;
                break;
            case Kind::OnlyAfterStep0:
                // Ends the whole row here, dropping the actions after it, unless the counter is 1.
                // A follow-up row run after step 0 sees 1 and goes on; after step 1 it sees 2 and
                // stops.
                if (f_.levelTasks != 1) return;
                break;
        }
    }
}

// The opening of a driving task: its objective and its vehicle with the vehicle's entry.
void TaskChain::bringVehicleIn(const LevelAction& a) {
    p_.fades.start(owner_);
    // Placed before it is switched on, so a hidden vehicle first appears at its mark.
    if (a.atMark) p_.setup.placeAt((f_.*a.object).get(), LevelSetup::kVehicleMark, f_.selectedLevel_Prefs);
    p_.dialogs.openSecondary(a.number);
    setActive(f_.*a.object, true);
    setActive(f_.*a.entry, true);
}

// The start value goes in before the panel wakes, so its countdown begins from it.
void TaskChain::startTimer(float seconds) {
    if (auto* timer = f_.timerBg ? f_.timerBg->getComponent<TimeScript>() : nullptr) timer->TimerVal = seconds;
    else engine::checked::log(owner_, "timerBg has no TimeScript");
    setActive(f_.timerBg, true);
}

void TaskChain::playOwnSound() {
    GameObject* child = owner_.gameObject().child(0);
    // A missing child or source means silence, with no log line.
    if (auto* source = child ? child->getComponent<engine::AudioSource>() : nullptr) source->play();
}

Sequence TaskChain::radio(int32_t lower, int32_t upper) {
    // Has no exit of its own: the loop goes on until its sequence is ended from outside.
    for (;;) {
        const int32_t index = owner_.world().random().range(lower, upper);
        auto* source = f_.playerCar ? f_.playerCar->getComponent<engine::AudioSource>() : nullptr;
        const engine::Clip* clip =
            engine::checked::at(owner_, f_.RadioSounds, index, "RadioSounds", engine::checked::Report::Every);
        if (source && clip) {
            source->clip = *clip;
            source->play();
        }
        // Waited even when the source or the clip is missing, so a failed round is skipped and the
        // loop never spins.
        co_await engine::WaitSeconds{15.0f};
    }
}

void TaskChain::startRadio(int32_t lower, int32_t upper) {
    owner_.startSequence("RadioCoroutine", radio(lower, upper));
}

void TaskChain::enableCompleteTrigger() {
    GameObject* root = p_.setup.currentRoot();
    // The last child is taken by position: with 4 children, child 3 is activated. The count is
    // checked first because an empty root has no last child.
    if (root && root->childCount() > 0) p_.setup.activateChild(root->childCount() - 1);
}

}  // namespace game
