/*
 * Queues what the game asks of the device as requests to be collected with takeRequests(), and
 * tracks whether a video is playing. Settings are clamped and remembered before they are queued. A
 * video ends in applyInput(), by a touch or a pending report, and finishVideo() then runs the
 * callback.
 */
#include "engine/media/Device.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

int clamped(const char* what, int value, int lo, int hi) {
    const int c = std::clamp(value, lo, hi);
    if (c != value)
        log(std::string(what) + " " + std::to_string(value) + " is out of range, using " + std::to_string(c));
    return c;
}

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

void Device::applyInput() {
    if (videoPlaying_ && cancelOnTouch_) {
        for (const InputEvent& e : world_.input().pointerEvents()) {
            if (e.type == InputEvent::Type::PointerDown) {
                push(DeviceRequest::Kind::StopVideo);
                videoDoneReported_ = true;
                // One touch is enough; a second press in the same batch of events would queue
                // another stop.
                break;
            }
        }
    }
    if (videoDoneReported_) finishVideo();
}

void Device::finishVideo() {
    videoDoneReported_ = false;
    // A report that comes with no video playing is dropped without running the callback.
    if (!videoPlaying_) return;
    // Cleared before the callback, so a callback that calls playVideo() leaves the new video
    // marked as playing.
    videoPlaying_ = false;
    if (onVideoDone) onVideoDone();
}

void Device::playVideo(const std::string& file, bool cancelOnTouch) {
    videoPlaying_ = true;
    cancelOnTouch_ = cancelOnTouch;
    // A report still pending belongs to the video before and must not end this one.
    videoDoneReported_ = false;
    push(DeviceRequest::Kind::PlayVideo, file, cancelOnTouch ? 1 : 0);
}

void Device::vibrate() { push(DeviceRequest::Kind::Vibrate); }

void Device::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        log("openURL: not a web address, ignored: '" + url + "'");
        return;
    }
    push(DeviceRequest::Kind::OpenUrl, url);
}

void Device::setQualityLevel(int level) {
    quality_ = clamped("quality level", level, 0, qualityLevels - 1);
    push(DeviceRequest::Kind::QualityLevel, {}, quality_);
}

void Device::setVSyncCount(int count) {
    vSync_ = clamped("vertical sync count", count, 0, 4);
    push(DeviceRequest::Kind::VSyncCount, {}, vSync_);
}

void Device::setAntiAliasing(int samples) {
    antiAliasing_ = clamped("anti-aliasing", samples, 0, 8);
    push(DeviceRequest::Kind::AntiAliasing, {}, antiAliasing_);
}

void Device::push(DeviceRequest::Kind kind, std::string text, int number) {
    requests_.push_back({kind, std::move(text), number});
}

// Hands the list over and leaves an empty one behind, so each request is delivered once.
std::vector<DeviceRequest> Device::takeRequests() { return std::exchange(requests_, {}); }

}  // namespace engine
