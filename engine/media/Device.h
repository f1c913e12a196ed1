#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Something the game asks of the device; the shell acts on it.
struct DeviceRequest {
    enum class Kind {
        PlayVideo,  // text: file; number: 1 when a touch cancels it
        StopVideo,  // the engine ended the video (a touch cancelled it)
        Vibrate,
        OpenUrl,       // text: the address (http or https only)
        QualityLevel,  // number: 0..5
        VSyncCount,    // number: 0..4
        AntiAliasing   // number: samples, 0 for off
    };
    Kind kind{};
    std::string text{};
    int number = 0;
    bool operator==(const DeviceRequest&) const = default;
};

// The device services the game uses: full-screen video, vibration, graphics quality and
// opening a web address. Calls become requests the host drains each frame; the shell
// reports back when a video has ended.
class Device : public System {
public:
    static constexpr int qualityLevels = 6;

    explicit Device(World& world) : world_(world) {}
    void applyInput() override;

    // ---- Video, full screen on black
    void playVideo(const std::string& file, bool cancelOnTouch);
    bool videoPlaying() const { return videoPlaying_; }
    // Runs when the video has ended or been cancelled.
    std::function<void()> onVideoDone;
    // From the shell: the video ended. Takes effect in the next frame's input step.
    void videoDone() { videoDoneReported_ = true; }

    void vibrate();
    // Only web addresses are passed on; anything else is logged and dropped, so content
    // cannot make the shell open local files or run script.
    void openURL(const std::string& url);

    // ---- Graphics settings; out-of-range values are clamped with a log line.
    void setQualityLevel(int level);
    int qualityLevel() const { return quality_; }
    void setVSyncCount(int count);
    int vSyncCount() const { return vSync_; }
    void setAntiAliasing(int samples);
    int antiAliasing() const { return antiAliasing_; }

    // For the host: the requests made since the last call, in order.
    std::vector<DeviceRequest> takeRequests();

private:
    void finishVideo();
    void push(DeviceRequest::Kind kind, std::string text = {}, int number = 0);

    World& world_;
    std::vector<DeviceRequest> requests_;
    bool videoPlaying_ = false;
    bool cancelOnTouch_ = false;
    bool videoDoneReported_ = false;
    int quality_ = 3;
    int vSync_ = 1;
    int antiAliasing_ = 0;
};

}  // namespace engine
