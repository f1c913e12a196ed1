/*
 * Stands between the game and the shell with two queues. Calls from the game become requests that
 * the shell collects with takeRequests; the shell's reports on a rewarded video wait until
 * applyInput hands them to the subscribed handlers. One state value follows the single video from
 * requested to shown and back to none, and decides which reports count.
 */
#include "engine/services/AdService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void AdService::showInterstitial(int placement) {
    interstitialShowing_ = true;
    push(AdRequest::Kind::Interstitial, {}, placement);
}

void AdService::showBanner() { push(AdRequest::Kind::Banner); }
void AdService::showBigBanner() { push(AdRequest::Kind::BigBanner, "right"); }
void AdService::hideBanner() { push(AdRequest::Kind::HideBanner); }
void AdService::hideBigBanner() { push(AdRequest::Kind::HideBigBanner); }
void AdService::exitFlow() { push(AdRequest::Kind::ExitFlow); }

void AdService::showRewardedVideo() {
    if (!videoAvailable) {
        push(AdRequest::Kind::Notice, noVideoNotice);
        return;
    }
    // A second request would share the one state value, so it is dropped until the first video
    // completes or is closed.
    if (rewarded_ != Rewarded::None) {
        log("rewarded video already under way; request ignored");
        return;
    }
    rewarded_ = Rewarded::Requested;
    push(AdRequest::Kind::RewardedVideo);
}

int AdService::onRewardedShown(std::function<void()> handler) { return subscribe(Event::Shown, std::move(handler)); }

int AdService::onRewardedCompleted(std::function<void()> handler) {
    return subscribe(Event::Completed, std::move(handler));
}

int AdService::subscribe(Event event, std::function<void()> handler) {
    // Tokens are not handed out twice, so a stale one can't remove a later subscription.
    const int token = nextToken_++;
    subscriptions_.push_back({token, event, std::move(handler)});
    return token;
}

void AdService::unsubscribe(int token) {
    std::erase_if(subscriptions_, [token](const Subscription& s) { return s.token == token; });
}

// With a card over a pending video, the first close clears the card and the second gives up the
// video; a completion reported after that finds None and is ignored.
void AdService::advertClosed() {
    // The house card goes first; otherwise it is the video, closed before its end: no reward.
    if (interstitialShowing_) interstitialShowing_ = false;
    else rewarded_ = Rewarded::None;
}

void AdService::rewardedShown() {
    if (rewarded_ != Rewarded::Requested) return;
    rewarded_ = Rewarded::Shown;
    reported_.push_back(Event::Shown);
}

void AdService::rewardedCompleted() {
    // A completion that arrives without a shown report queues Shown first, so handlers still get
    // both in order.
    if (rewarded_ == Rewarded::Requested) rewardedShown();
    if (rewarded_ != Rewarded::Shown) return;
    rewarded_ = Rewarded::None;
    reported_.push_back(Event::Completed);
}

void AdService::applyInput() {
    // The list is emptied before any handler runs, so a report made from inside a handler waits
    // for the next applyInput.
    for (Event e : std::exchange(reported_, {})) fire(e);
}

void AdService::fire(Event event) {
    // Handlers may unsubscribe themselves or others, or subscribe anew.
    std::vector<int> tokens;
    // Tokens are gathered first, so a handler subscribed during this event doesn't receive it.
    for (const auto& s : subscriptions_)
        if (s.event == event) tokens.push_back(s.token);
    for (int token : tokens) {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [token](const Subscription& s) { return s.token == token; });
        if (it == subscriptions_.end()) continue;
        // Runs a copy, since a handler that unsubscribes itself would otherwise destroy the
        // function being executed.
        std::function<void()> handler = it->handler;
        if (handler) handler();
    }
}

void AdService::push(AdRequest::Kind kind, std::string text, int number) {
    requests_.push_back({kind, std::move(text), number});
}

std::vector<AdRequest> AdService::takeRequests() { return std::exchange(requests_, {}); }

void AdSettings::onEnable() {
    // The values are copied, so a later change to the component reaches the service only when it
    // is enabled again.
    AdService& ads = world().system<AdService>();
    ads.rateUsUrl = rateUsUrl;
    ads.moreAppsUrl = moreAppsUrl;
    ads.videoAvailable = videoAvailable;
}

void AdSettings::describe(Describe<AdSettings>& d) {
    ENGINE_FIELD(d, rateUsUrl);
    ENGINE_FIELD(d, moreAppsUrl);
    ENGINE_FIELD(d, videoAvailable);
}

void registerServiceTypes() { typeOf<AdSettings>(); }

}  // namespace engine
