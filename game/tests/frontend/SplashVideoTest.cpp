// The splash scene: the first flag picks the video, a touch cancels it, then the menu loads.
#include <gtest/gtest.h>

#include "engine/media/Device.h"
#include "game/tests/frontend/FrontendFixture.h"

namespace game {
namespace {

using engine::DeviceRequest;

// Boots a fixture into scene 0 with five chosen flags, then compares the requests that reach the
// device and the order of scene loads. The flags are options given at construction, so a test
// needs a new fixture for each combination. Reading deviceRequests() also empties it, so a later
// read holds only what happened since.
FrontendFixture::Options splashWith(std::array<bool, 5> flags) {
    FrontendFixture::Options o;
    o.splashFlags = flags;
    o.firstScene = 0;
    return o;
}

TEST(SplashVideoTest, TheFirstFlagSetPicksTheVideo) {
    struct Case {
        std::array<bool, 5> flags;
        const char* video;
    };
    // The lowest set index wins: flags 1 and 3 together give Pellith.mp4, and all five give
    // Corvane.mp4.
    const Case cases[] = {
        {{true, false, false, false, false}, "Corvane.mp4"}, {{false, true, false, false, false}, "Pellith.mp4"},
        {{false, false, true, false, false}, "Quillon.mp4"}, {{false, false, false, true, false}, "Brasken.mp4"},
        {{false, false, false, false, true}, "Ondrel.mp4"},  {{false, true, false, true, false}, "Pellith.mp4"},
        {{true, true, true, true, true}, "Corvane.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        FrontendFixture f(splashWith(c.flags));
        // Full screen, cancelled by a touch.
        EXPECT_EQ(f.deviceRequests(), (std::vector<DeviceRequest>{{DeviceRequest::Kind::PlayVideo, c.video, 1}}));
        // No videoDone() is sent, so thirty seconds of passing time alone must not load scene 1.
        f.advance(30.0);
        EXPECT_EQ(f.sceneLoads, std::vector<int>{0}) << "the menu waits for the video";
    }
}

TEST(SplashVideoTest, NoFlagLoadsTheMenuAtOnce) {
    FrontendFixture f(splashWith({}));
    f.step();
    EXPECT_EQ(f.sceneLoads, (std::vector<int>{0, 1}));
    EXPECT_TRUE(f.deviceRequests().empty());
}

TEST(SplashVideoTest, TheMenuLoadsWhenTheVideoEndsOrATouchCancelsIt) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "touch" : "video end");
        FrontendFixture f(splashWith({false, false, true, false, false}));
        f.advance(1.0);
        // Discards the play request, so that the touch branch can expect StopVideo and nothing
        // else.
        f.deviceRequests();
        if (cancelled) {
            f.touch();
            EXPECT_EQ(f.deviceRequests(), (std::vector<DeviceRequest>{{DeviceRequest::Kind::StopVideo}}));
        } else {
            f.world.system<engine::Device>().videoDone();
            f.step();
        }
        // The load is not yet carried out in the frame that ends the video; it takes one more
        // step.
        EXPECT_EQ(f.sceneLoads, std::vector<int>{0});
        f.step();
        EXPECT_EQ(f.sceneLoads, (std::vector<int>{0, 1}));
        EXPECT_NE(f.world.find("MenuRoot"), nullptr);
    }
}

}  // namespace
}  // namespace game
