#pragma once
#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

class ControlModes;
class LevelSetup;
class SoundManager_Script;

// The level's end and the dialogs over play: the complete and fail results, the pause, the
// rating prompt and the buttons that leave the level. The dialogs and the latches are the
// controller's registered fields; the timed freezes run on the controller under the names
// the scene knows.
class LevelEnd {
public:
    // `level_complete_or_fail_event` is set by the first result, so only one shows; a result
    // hides the level being played.
    LevelEnd(engine::Behaviour& owner, MissionFields& fields, ControlModes& controls, const LevelSetup& setup)
        : owner_(owner), f_(fields), controls_(controls), setup_(setup) {}
    // Bound to one controller's fields.
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    void complete();
    void fail();
    engine::Sequence freezeAfterResult();
    void showAds();
    void pause();
    engine::Sequence freezeForPause();
    void resume();
    void restart();
    void home();
    void next();
    void rateUs();
    void notNowRate();

private:
    void click();
    bool walkerActive() const;
    bool firstResult();
    void showResult(const MissionFields::ObjectRef& dialog, engine::Clip SoundManager_Script::*clip);
    engine::World& leave();

    engine::Behaviour& owner_;
    MissionFields& f_;
    ControlModes& controls_;
    const LevelSetup& setup_;
};

}  // namespace game
