#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

class ControlModes;

// The level's end and the dialogs over play: the complete and fail results, the pause, the
// rating prompt and the buttons that leave the level. The dialogs and the latches are the
// controller's registered fields, held by reference; the timed freezes run on the
// controller under the names the scene knows.
class LevelEnd {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    struct Fields {
        bool& level_complete_or_fail_event;  // set by the first result, so only one shows
        bool& displayAdsOnce;
        const ObjectRef& level_complete;
        const ObjectRef& level_fail;
        const ObjectRef& pause_dailoug;
        const ObjectRef& rate_us_dialoug;
        const ObjectRef& thirdPersonPlayer;
    };

    // `levelRoot` answers the level being played (or null), which a result hides.
    LevelEnd(engine::Behaviour& owner, const Fields& fields, ControlModes& controls,
             std::function<engine::GameObject*()> levelRoot)
        : owner_(owner), f_(fields), controls_(controls), levelRoot_(std::move(levelRoot)) {}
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

    engine::Behaviour& owner_;
    Fields f_;
    ControlModes& controls_;
    std::function<engine::GameObject*()> levelRoot_;
};

}  // namespace game
