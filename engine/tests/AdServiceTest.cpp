/*
 * Plays both sides of the AdService seam in one process: the tests make the game's calls, read the
 * queued requests with takeRequests as a shell would, and feed the shell's reports back by hand.
 * Reports do not call the game's handlers at once. They wait for World::frame, so tests that count
 * handler calls step a frame first. A video request stays pending until it is completed or closed,
 * and that state decides whether later requests and reports count.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/AdService.h"

namespace engine {
namespace {

using Kind = AdRequest::Kind;

class Ads : public testing::Test {
protected:
    AdService& ads() { return world.system<AdService>(); }
    World world;
};

TEST_F(Ads, CallsBecomeRequestsForTheShellInOrder) {
    ads().showInterstitial(2);
    ads().showBigBanner();
    ads().hideBigBanner();
    ads().showBanner();
    ads().hideBanner();
    ads().exitFlow();
    ads().showRewardedVideo();
    EXPECT_EQ(ads().takeRequests(), (std::vector<AdRequest>{{Kind::Interstitial, "", 2},
                                                            {Kind::BigBanner, "right", 0},
                                                            {Kind::HideBigBanner, "", 0},
                                                            {Kind::Banner, "", 0},
                                                            {Kind::HideBanner, "", 0},
                                                            {Kind::ExitFlow, "", 0},
                                                            {Kind::RewardedVideo, "", 0}}));
    // Taking the requests empties the queue, so a shell that polls handles a request once.
    EXPECT_TRUE(ads().takeRequests().empty());
    // Draining the queue does not close the card: it counts as showing until advertClosed reports
    // it gone.
    EXPECT_TRUE(ads().interstitialShowing());
    ads().advertClosed();
    EXPECT_FALSE(ads().interstitialShowing());
}

// What the shell reports after a rewarded-video request, and which events the game sees.
struct RewardCase {
    const char* name;
    bool videoAvailable;
    bool request;
    std::vector<const char*> reports;  // "shown", "completed", "closed", or the game's "interstitial"
    int shown, completed;
};

TEST_F(Ads, RewardedVideoEventsFollowTheShellsReportsOnlyForARequestedVideo) {
    // Order matters in the rows. In "closed early" the close ends the pending video, so the later
    // completion is ignored: 1 shown, 0 completed. With an interstitial up, the close is taken as
    // the card's, the video stays pending and its completion counts: 1 and 1. A lone completion
    // raises both events.
    const RewardCase cases[] = {
        {"watched to the end", true, true, {"shown", "completed"}, 1, 1},
        {"closed early", true, true, {"shown", "closed", "completed"}, 1, 0},
        {"end without a start report", true, true, {"completed"}, 1, 1},
        {"reports repeated", true, true, {"shown", "shown", "completed", "completed"}, 1, 1},
        {"an interstitial card closed meanwhile", true, true, {"interstitial", "shown", "closed", "completed"}, 1, 1},
        {"nothing requested", true, false, {"shown", "completed"}, 0, 0},
        {"no video available", false, true, {"shown", "completed"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so neither handlers nor a pending video carry over from the
        // row before.
        World w;
        AdService& service = w.system<AdService>();
        service.videoAvailable = c.videoAvailable;
        int shown = 0, completed = 0;
        service.onRewardedShown([&] { ++shown; });
        service.onRewardedCompleted([&] { ++completed; });
        if (c.request) service.showRewardedVideo();
        // The copy into std::string makes the comparisons below compare text, not pointers.
        for (const std::string r : c.reports) {
            if (r == "shown") service.rewardedShown();
            if (r == "completed") service.rewardedCompleted();
            if (r == "closed") service.advertClosed();
            if (r == "interstitial") service.showInterstitial(2);
        }
        EXPECT_EQ(shown + completed, 0);  // handlers run inside the frame
        w.frame(1.0 / 60);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(completed, c.completed);
        EXPECT_FALSE(service.rewardedPending());
    }
}

// A refused request leaves nothing pending, so the second call is answered with a notice as well
// instead of being dropped.
TEST_F(Ads, NoVideoGivesTheNoticeEveryTime) {
    ads().videoAvailable = false;
    ads().showRewardedVideo();
    ads().showRewardedVideo();
    const AdRequest notice{Kind::Notice, "No Video is Availble, Please Try Later.", 0};
    EXPECT_EQ(ads().takeRequests(), (std::vector<AdRequest>{notice, notice}));
}

TEST_F(Ads, ASecondRequestWhileAVideoIsUnderWayIsDropped) {
    int completed = 0;
    ads().onRewardedCompleted([&] { ++completed; });
    ads().showRewardedVideo();
    ads().showRewardedVideo();
    EXPECT_EQ(ads().takeRequests().size(), 1u);
    ads().rewardedCompleted();
    world.frame(1.0 / 60);
    EXPECT_EQ(completed, 1);
}

TEST_F(Ads, UnsubscribedHandlersAreNotCalledEvenFromWithinADispatch) {
    int first = 0, second = 0, later = 0;
    // Declared before the first handler because that handler captures it by reference. The value
    // is filled in below, before the frame that runs the handler.
    int secondToken = 0;
    const int firstToken = ads().onRewardedShown([&] {
        ++first;
        ads().unsubscribe(secondToken);
        ads().onRewardedShown([&] { ++later; });
    });
    secondToken = ads().onRewardedShown([&] { ++second; });
    EXPECT_NE(firstToken, secondToken);

    ads().showRewardedVideo();
    ads().rewardedShown();
    world.frame(1.0 / 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(later, 0);  // joined during the dispatch: from the next one on

    // Without this the first handler would run again and add one more late handler.
    ads().unsubscribe(firstToken);
    // Ends the first video, which was shown but never completed. While it is pending, the next
    // request would be dropped.
    ads().advertClosed();
    ads().showRewardedVideo();
    ads().rewardedShown();
    world.frame(1.0 / 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(Ads, AdSettingsFromTheSceneReachTheService) {
    // Inside a build a new component does not wake until endBuild, so the fields below are set
    // before AdSettings wakes.
    world.beginBuild();
    auto* settings = world.createObject("ads")->addComponent<AdSettings>();
    settings->rateUsUrl = "https://example.org/rate";
    settings->moreAppsUrl = "https://example.org/more";
    settings->videoAvailable = false;
    world.endBuild();
    EXPECT_EQ(ads().rateUsUrl, "https://example.org/rate");
    EXPECT_EQ(ads().moreAppsUrl, "https://example.org/more");
    EXPECT_FALSE(ads().videoAvailable);
}

}  // namespace
}  // namespace engine
