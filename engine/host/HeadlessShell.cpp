/*
 * Drives a Host without a display: due script lines go in, one fixed step runs, then the requests
 * in the new snapshot are logged and, unless the script carries outcomes, answered before the next
 * step.
 */
#include "engine/host/HeadlessShell.h"

#include "engine/core/Log.h"

namespace engine {

void logRequests(Host& host) {
    for (const DeviceRequest& r : host.snapshot().deviceRequests) log(describe(r));
    for (const AdRequest& r : host.snapshot().adRequests) log(describe(r));
}

void answerRequests(Host& host) {
    logRequests(host);
    // Holding this reference while answering works because answers go to the world's systems; the
    // snapshot is rebuilt in frame().
    const Snapshot& s = host.snapshot();
    for (const DeviceRequest& r : s.deviceRequests)
        if (r.kind == DeviceRequest::Kind::PlayVideo) host.videoDone();
    for (const AdRequest& r : s.adRequests) {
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
        if (player.outcomesRecorded()) logRequests(host);
        else answerRequests(host);
    }
    player.applyDue();
}

}  // namespace engine
