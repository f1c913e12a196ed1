#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace game {

// The eye scanner. The scan button starts a 6 s scan with the bar, the target and the
// blinking light; then a draw grants access (the scanner closes 2 s later) or denies it
// (the scan button comes back 2 s later).
class EyeScanner_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(EyeScanner_Handler)
    static void describe(engine::Describe<EyeScanner_Handler>& d);

    engine::Ref<engine::GameObject> scannerButton;
    engine::Ref<engine::GameObject> scannerBar;
    engine::Ref<engine::GameObject> scanBlinker;  // carries an Eye_BlinkEffect_Handler
    engine::Ref<engine::GameObject> scannerLookAt;
    engine::Ref<engine::GameObject> scanningEye;
    engine::Ref<engine::GameObject> accessType;  // the result badge, with an image
    // The draw is randomAccessUpperLimit <= r < randmoAccessLowerLimit: the names read the
    // other way round.
    int32_t randomAccessUpperLimit = 0, randmoAccessLowerLimit = 0;
    engine::Sprite accessGranted, accessDenied;

    void startScanner();
    void accessApproved();
    engine::Sequence delayedEyeConfirm();
    engine::Sequence delayedDenied();
    engine::Sequence DoneDonaDone();

private:
    void showBadge(const engine::Sprite& picture);
    void hideLightAndTarget();
};

}  // namespace game
