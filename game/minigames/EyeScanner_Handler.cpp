/*
 * Plays the eye scan as a chain of sequences over scene objects that are switched on and off.
 * startScanner sets the stage and starts delayedEyeConfirm, which waits, draws the result and
 * passes on to DoneDonaDone for a grant or delayedDenied for a denial. The objects' active states
 * are the only record of progress, so each step has to undo what an earlier one showed.
 */
#include "game/minigames/EyeScanner_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/minigames/Eye_BlinkEffect_Handler.h"

namespace game {

using engine::Sequence;
using Self = EyeScanner_Handler;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, scannerButton);
    ENGINE_FIELD(d, scannerBar);
    ENGINE_FIELD(d, scanBlinker);
    ENGINE_FIELD(d, scannerLookAt);
    ENGINE_FIELD(d, scanningEye);
    ENGINE_FIELD(d, accessType);
    ENGINE_FIELD(d, randomAccessUpperLimit);
    ENGINE_FIELD(d, randmoAccessLowerLimit);
    ENGINE_FIELD(d, accessGranted);
    ENGINE_FIELD(d, accessDenied);
    ENGINE_METHOD(d, startScanner);
    ENGINE_METHOD(d, accessApproved);
    ENGINE_METHOD(d, delayedEyeConfirm);
    ENGINE_METHOD(d, delayedDenied);
    ENGINE_METHOD(d, DoneDonaDone);
}

// The light's cycle belongs to the light, so hiding it ends the blinking.
void Self::startScanner() {
    // With the button hidden during the scan, a second one cannot be started from it;
    // delayedDenied brings it back.
    engine::checked::setActive(*this, scannerButton, "scannerButton", false);
    engine::checked::setActive(*this, scanBlinker, "scanBlinker", true);
    // The light is activated before its cycle starts, because the cycle lives only while that
    // object is active.
    if (auto* blink = engine::checked::on<Eye_BlinkEffect_Handler>(*this, scanBlinker.get(), "scanBlinker"))
        blink->StartBlinking();
    engine::checked::setActive(*this, scannerBar, "scannerBar", true);
    engine::checked::setActive(*this, scannerLookAt, "scannerLookAt", true);
    startSequence("delayedEyeConfirm", delayedEyeConfirm());
}

// Closes the scanner after the same 2 s as a granted draw, but without drawing or changing the
// badge.
void Self::accessApproved() { startSequence("DoneDonaDone", DoneDonaDone()); }

// The bar stays up after a denial, until the next scan.
Sequence Self::delayedEyeConfirm() {
    engine::checked::setActive(*this, scanningEye, "scanningEye", true);
    co_await wait(6.0f);
    engine::checked::setActive(*this, scanningEye, "scanningEye", false);
    engine::checked::setActive(*this, accessType, "accessType", true);
    // Every draw of 1 or less is a grant. With limits 0 and 4 the draw is 0, 1, 2 or 3, so 0 and 1
    // grant while 2 and 3 deny.
    if (world().random().range(randomAccessUpperLimit, randmoAccessLowerLimit) <= 1) {
        showBadge(accessGranted);
        hideLightAndTarget();
        startSequence("DoneDonaDone", DoneDonaDone());
    } else {
        hideLightAndTarget();
        showBadge(accessDenied);
        startSequence("delayedDenied", delayedDenied());
    }
}

Sequence Self::delayedDenied() {
    co_await wait(2.0f);
    // The badge goes as the button returns, so the next scan does not begin with the old result
    // showing.
    engine::checked::setActive(*this, accessType, "accessType", false);
    engine::checked::setActive(*this, scannerButton, "scannerButton", true);
}

Sequence Self::DoneDonaDone() {
    co_await wait(2.0f);
    gameObject().setActive(false);
}

void Self::showBadge(const engine::Sprite& picture) {
    if (auto* badge = engine::checked::on<engine::Image>(*this, accessType.get(), "accessType"))
        badge->sprite = picture;
}

void Self::hideLightAndTarget() {
    engine::checked::setActive(*this, scanBlinker, "scanBlinker", false);
    engine::checked::setActive(*this, scannerLookAt, "scannerLookAt", false);
}

}  // namespace game
