#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// Something the game asks of the advert service; the shell shows it.
struct AdRequest {
    enum class Kind {
        Interstitial,  // number: placement
        Banner,
        BigBanner,  // text: position ("right")
        HideBanner,
        HideBigBanner,
        ExitFlow,       // the exit dialog with its advert; leaving is the platform's
        RewardedVideo,  // the simulated video; the shell reports shown, then completed
        Notice          // text: a message for the player
    };
    Kind kind{};
    std::string text{};
    int number = 0;
    bool operator==(const AdRequest&) const = default;
};

// The advert service the game calls. No advert network is reachable, so the shell shows
// house cards and a simulated rewarded video, and reports their outcome back.
class AdService : public System {
public:
    static constexpr const char* noVideoNotice = "No Video is Availble, Please Try Later.";

    explicit AdService(World&) {}
    void applyInput() override;

    // ---- Calls the game makes
    void showInterstitial(int placement);
    void showBanner();
    void showBigBanner();  // at the right-hand side
    void hideBanner();
    void hideBigBanner();
    void exitFlow();
    // With no video available the player gets the notice and no event ever fires.
    void showRewardedVideo();

    // ---- Events: a token for unsubscribe. Handlers run in the frame's input step.
    int onRewardedShown(std::function<void()> handler);
    int onRewardedCompleted(std::function<void()> handler);
    void unsubscribe(int token);

    // ---- Settings (also set by an AdSettings component in a scene)
    std::string rateUsUrl;
    std::string moreAppsUrl;
    bool videoAvailable = true;

    // ---- The shell
    std::vector<AdRequest> takeRequests();
    // The player closed the interstitial card, or (with none showing) the rewarded video.
    void advertClosed();
    void rewardedShown();
    void rewardedCompleted();
    bool interstitialShowing() const { return interstitialShowing_; }
    bool rewardedPending() const { return rewarded_ != Rewarded::None; }

private:
    enum class Event { Shown, Completed };
    // Where the one rewarded video in flight is; reports out of turn are ignored.
    enum class Rewarded { None, Requested, Shown };
    struct Subscription {
        int token;
        Event event;
        std::function<void()> handler;
    };
    void push(AdRequest::Kind kind, std::string text = {}, int number = 0);
    int subscribe(Event event, std::function<void()> handler);
    void fire(Event event);

    std::vector<AdRequest> requests_;
    std::vector<Subscription> subscriptions_;
    std::vector<Event> reported_;
    int nextToken_ = 1;
    Rewarded rewarded_ = Rewarded::None;
    bool interstitialShowing_ = false;
};

// Lets a scene file set the advert service's addresses and video availability; applied
// whenever it becomes active and enabled.
class AdSettings : public Component {
public:
    ENGINE_TYPE(AdSettings)
    std::string rateUsUrl;
    std::string moreAppsUrl;
    bool videoAvailable = true;

    void onEnable() override;
    static void describe(Describe<AdSettings>& d);
};

// Makes the service component types known to the registry, for scene files.
void registerServiceTypes();

}  // namespace engine
