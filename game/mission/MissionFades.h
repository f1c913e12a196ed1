#pragma once
#include "engine/core/Component.h"

namespace game {

// The fade to black and back over the gameplay scene. The overlay is the controller's
// registered `fadeToBlack`, held by reference so a scene's later assignment is seen.
class MissionFades {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // `owner` names the fade in the log and runs the fade's second half.
    MissionFades(engine::Behaviour& owner, const ObjectRef& overlay) : owner_(owner), overlay_(overlay) {}
    // Bound to one controller's fields.
    MissionFades(const MissionFades&) = delete;
    MissionFades& operator=(const MissionFades&) = delete;

    // 1: the overlay darkens for 2 s, then the second half clears it. -1: the second half
    // only. Any other speed does nothing.
    engine::Sequence run(float animSpeed);
    // The whole fade, on `runner`, under the name the scene and its tests know.
    void start(engine::Behaviour& runner);
    // The second half alone, on the owner.
    void startClearing();
    // The overlay on or off at once; a scene without one logs it once and goes on.
    void overlay(bool on);
    // The overlay on or off at once, silently skipped without one.
    void show(bool shown);

private:
    engine::Behaviour& owner_;
    const ObjectRef& overlay_;
};

}  // namespace game
