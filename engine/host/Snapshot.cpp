/*
 * Turns the requests a game makes of its shell into single log lines, with one overload for device
 * requests and one for advert requests. Both pick the wording by kind and add the request's text
 * or number only for the kinds that use it; they keep no state.
 */
#include "engine/host/Snapshot.h"

namespace engine {
namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

std::string describe(const DeviceRequest& r) {
    using K = DeviceRequest::Kind;
    // There is no default case, so compilers that check enum switches can point out a kind added
    // without wording; a value outside the enum drops to the line after the switch.
    switch (r.kind) {
        case K::PlayVideo: return "request: play video " + quoted(r.text) + (r.number ? " (a touch cancels it)" : "");
        case K::StopVideo: return "request: stop video";
        case K::Vibrate: return "request: vibrate";
        case K::OpenUrl: return "request: open url " + r.text;
        case K::QualityLevel: return "request: quality level " + std::to_string(r.number);
        case K::VSyncCount: return "request: vertical sync count " + std::to_string(r.number);
        case K::AntiAliasing: return "request: anti-aliasing " + std::to_string(r.number);
    }
    return "request: unknown device request";
}

std::string describe(const AdRequest& r) {
    using K = AdRequest::Kind;
    switch (r.kind) {
        case K::Interstitial: return "request: advert interstitial, placement " + std::to_string(r.number);
        case K::Banner: return "request: advert banner";
        case K::BigBanner: return "request: advert big banner at " + r.text;
        case K::HideBanner: return "request: hide advert banner";
        case K::HideBigBanner: return "request: hide advert big banner";
        case K::ExitFlow: return "request: advert exit flow";
        case K::RewardedVideo: return "request: rewarded video";
        case K::Notice: return "request: notice " + quoted(r.text);
    }
    return "request: unknown advert request";
}

}  // namespace engine
