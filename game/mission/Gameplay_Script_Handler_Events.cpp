// The controller's side of MissionEvents: each event is one of its own operations.
#include "engine/core/Checked.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

using Self = Gameplay_Script_Handler;

// Once per caller type: a script asking every frame would flood the log.
Self* Self::running(const engine::Component& caller) {
    Self* controller = gsh.get();
    if (!controller) engine::checked::logOnce(caller, "no mission controller");
    return controller;
}

MissionEvents* missionEvents(const engine::Component& caller) { return Self::running(caller); }

void Self::taskDone() { callTaskHandler(); }

void Self::levelFailed() { level_fail_dailoug(); }

void Self::levelComplete() { level_complete_dailoug(); }

void Self::levelCompleteLater() { level_complete_dailoug_delay(); }

void Self::objective(int32_t number) { openSecondaryObjective(number); }

void Self::fade() { startFade(); }

void Self::fade(engine::Behaviour& runner) { runner.startSequence("initFadeToBlack", initFadeToBlack(1.0f)); }

void Self::fadeOverlay(bool shown) {
    if (fadeToBlack) fadeToBlack->setActive(shown);
}

void Self::freeze() { hideAllControls(); }

void Self::hideButtons() { hide_all_game_play_buttons(); }

int32_t Self::answersCounted() const { return options_count(); }

void Self::countAnswer() { set_options_count(options_count() + 1); }

}  // namespace game
