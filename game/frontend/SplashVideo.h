#pragma once
#include "engine/core/Component.h"

namespace game {

// The splash scene: plays one publisher video full screen, then loads the main menu. The
// first flag set on the scene object picks the video; with none set the menu loads at once.
class SplashVideo : public engine::Behaviour {
public:
    ENGINE_TYPE(SplashVideo)
    static void describe(engine::Describe<SplashVideo>& d);

    bool corvaneSplash = false;
    bool pellithSplash = false;
    bool quillonSplash = false;
    bool braskenSplash = false;
    bool ondrelSplash = false;

    void start() override;

private:
    // The video file of the first flag set; null when none is.
    const char* chosenVideo() const;
    // Polls the player rather than hooking its done callback, so nothing is left pointing at
    // this behaviour once the splash scene goes.
    engine::Sequence playVideoThenMenu(const char* file);
};

}  // namespace game
