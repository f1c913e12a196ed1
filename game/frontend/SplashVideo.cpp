/*
 * Turns the first set flag into a file name and waits out that video in a sequence; with or
 * without a video, start() leads to loading kMenuScene.
 */
#include "game/frontend/SplashVideo.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/media/Device.h"
#include "game/state/Scenes.h"

namespace game {

void SplashVideo::describe(engine::Describe<SplashVideo>& d) {
    ENGINE_FIELD(d, corvaneSplash);
    ENGINE_FIELD(d, pellithSplash);
    ENGINE_FIELD(d, quillonSplash);
    ENGINE_FIELD(d, braskenSplash);
    ENGINE_FIELD(d, ondrelSplash);
}

const char* SplashVideo::chosenVideo() const {
    const std::pair<bool, const char*> videos[] = {
        {corvaneSplash, "Corvane.mp4"}, {pellithSplash, "Pellith.mp4"}, {quillonSplash, "Quillon.mp4"},
        {braskenSplash, "Brasken.mp4"}, {ondrelSplash, "Ondrel.mp4"},
    };
    // Array order settles ties: with pellithSplash and braskenSplash both set, "Pellith.mp4" is
    // returned.
    for (const auto& [set, file] : videos)
        if (set) return file;
    return nullptr;
}

void SplashVideo::start() {
    if (const char* file = chosenVideo()) startSequence("playVideoThenMenu", playVideoThenMenu(file));
    else world().loadScene(kMenuScene);
}

// The pointer comes from a string literal in chosenVideo(), so it stays valid across the frames in
// which this sequence is suspended.
engine::Sequence SplashVideo::playVideoThenMenu(const char* file) {
    auto& device = world().system<engine::Device>();
    device.playVideo(file, true);
    while (device.videoPlaying()) co_await nextFrame();
    world().loadScene(kMenuScene);
}

}  // namespace game
