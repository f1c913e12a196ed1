#include "engine/host/HeadlessShell.h"

#include "engine/core/Log.h"

namespace engine {

void answerRequests(Host& host) {
    const Snapshot& s = host.snapshot();
    for (const DeviceRequest& r : s.deviceRequests) {
        log(describe(r));
        if (r.kind == DeviceRequest::Kind::PlayVideo) host.videoDone();
    }
    for (const AdRequest& r : s.adRequests) {
        log(describe(r));
        if (r.kind == AdRequest::Kind::Interstitial || r.kind == AdRequest::Kind::ExitFlow) host.advertClosed();
        if (r.kind == AdRequest::Kind::RewardedVideo) {
            host.rewardedShown();
            host.rewardedCompleted();
        }
    }
}

void runHeadless(Host& host, ScriptPlayer& player, uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        player.applyDue();
        host.frame();
        answerRequests(host);
    }
    player.applyDue();
}

}  // namespace engine
