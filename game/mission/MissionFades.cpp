/*
 * Runs the fade as two sequences under one name: the first shows the overlay and waits, then
 * starts the second, which sets the animator's flag, waits again and switches the overlay off. The
 * first runs on whichever behaviour was passed in, the second on the owner.
 */
#include "game/mission/MissionFades.h"

#include "engine/core/Checked.h"
#include "engine/media/Animator.h"

namespace game {

namespace {
constexpr float kDarken = 1.0f;
constexpr float kClear = -1.0f;
// Spent once per half, so a whole fade takes 2 + 2 = 4 s.
constexpr float kHalfSeconds = 2.0f;
}  // namespace

engine::Sequence MissionFades::run(float animSpeed) {
    if (animSpeed == kDarken) {
        overlay(true);
        co_await engine::WaitSeconds{kHalfSeconds};
        startClearing();
    } else if (animSpeed == kClear) {
        auto* animator = overlay_ ? overlay_->getComponent<engine::Animator>() : nullptr;
        if (animator) animator->setBool("fadeToBlack", true);
        else engine::checked::logOnce(owner_, "fadeToBlack has no Animator");
        // Reached without an animator too, so the overlay still goes off.
        co_await engine::WaitSeconds{kHalfSeconds};
        overlay(false);
    }
}

void MissionFades::start(engine::Behaviour& runner) { runner.startSequence("initFadeToBlack", run(kDarken)); }

void MissionFades::startClearing() { owner_.startSequence("initFadeToBlack", run(kClear)); }

void MissionFades::overlay(bool on) {
    if (!engine::checked::setActive(overlay_.get(), on))
        engine::checked::logOnce(owner_, "cutscene has no fadeToBlack");
}

void MissionFades::show(bool shown) {
    if (overlay_) overlay_->setActive(shown);
}

}  // namespace game
