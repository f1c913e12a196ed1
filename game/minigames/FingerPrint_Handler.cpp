/*
 * Turns press and release of a finger into a timed scan with a drawn result. A press starts two
 * sequences side by side: delayedScanningText animates the text, while delayedFingerCheck counts
 * checks by restarting itself until checkingFinger draws. A release resets the count and stops
 * both by name, so the names given at start and stop must match. The visible badge also acts as
 * state: it tells the text animation to end.
 */
#include "game/minigames/FingerPrint_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Sequence;
using Self = FingerPrint_Handler;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, fingerPrintDetected);
    ENGINE_FIELD(d, inDetection);
    ENGINE_FIELD(d, inDelay);
    ENGINE_FIELD(d, inFingerDetectors);
    ENGINE_FIELD(d, maxFingerDetectors);
    ENGINE_FIELD(d, greenBar);
    ENGINE_FIELD(d, redLight);
    ENGINE_FIELD(d, accessButton);
    ENGINE_FIELD(d, fadedFinger);
    ENGINE_FIELD(d, redOn);
    ENGINE_FIELD(d, redOFF);
    ENGINE_FIELD(d, accessDenied);
    ENGINE_FIELD(d, accessGranted);
    ENGINE_FIELD(d, scanningText);
    ENGINE_FIELD(d, upperLimit);
    ENGINE_FIELD(d, lowerLimit);
    ENGINE_METHOD(d, fingerPrintScanner_State);
    ENGINE_METHOD(d, checkingFinger);
    ENGINE_METHOD(d, accessGranted_Handler);
    ENGINE_METHOD(d, delayedFingerCheck);
    ENGINE_METHOD(d, delayedScanningText);
    ENGINE_METHOD(d, delayedAccessButton);
}

// Any text other than these two exact words is ignored.
void Self::fingerPrintScanner_State(const std::string& temp) {
    if (temp == "Down") press();
    else if (temp == "Up") release();
}

void Self::press() {
    fingerPrintDetected = true;
    engine::checked::setActive(*this, greenBar, "greenBar", true);
    showLight(redOn);
    startSequence("delayedScanningText", delayedScanningText());
    if (!inDelay) startSequence("delayedFingerCheck", delayedFingerCheck());
}

// A release ends the scan, not a closing already under way after a grant.
void Self::release() {
    fingerPrintDetected = false;
    inDetection = false;
    // The count goes back to 0 so that the next press has to hold for the full time again.
    inFingerDetectors = 0;
    engine::checked::setActive(*this, greenBar, "greenBar", false);
    showLight(redOFF);
    // badgeShown() also tests the reference, so accessButton is not empty when it is used here.
    if (badgeShown()) accessButton->setActive(false);
    showScanningText(false);
    stopSequence("delayedFingerCheck");
    stopSequence("delayedScanningText");
}

// One run is one check. With maxFingerDetectors 3, the checks at about 0.2, 0.4 and 0.6 s raise
// the count to 3 and the one at 0.8 s draws. With 0 the first check draws; with a negative maximum
// neither branch is taken and no result comes.
Sequence Self::delayedFingerCheck() {
    if (inDelay) co_return;
    inDetection = true;
    co_await wait(0.2f);
    if (fingerPrintDetected && inDetection) {
        if (inFingerDetectors < maxFingerDetectors) {
            inFingerDetectors += 1;
            // Cleared before the restart; the new run sets it again as its wait begins.
            inDetection = false;
            startSequence("delayedFingerCheck", delayedFingerCheck());
            co_return;
        }
        if (inFingerDetectors == maxFingerDetectors) {
            checkingFinger();
            co_return;
        }
    }
    co_await nextFrame();
}

void Self::checkingFinger() {
    engine::checked::setActive(*this, accessButton, "accessButton", true);
    engine::checked::setActive(*this, greenBar, "greenBar", false);
    // Only a draw of exactly 1 grants, so upperLimit must be at most 1 and lowerLimit at least 2
    // for a grant to be possible. With 0 and 4, one of the four values 0 to 3 grants.
    if (world().random().range(upperLimit, lowerLimit) == 1) {
        showBadge(accessGranted);
        if (auto* finger = engine::checked::get(*this, fadedFinger, "fadedFinger")) {
            finger->colour = {0.3f, 1.0f, 0.0f, 1.0f};
            if (auto* outline = engine::checked::on<engine::Outline>(*this, &finger->gameObject(), "fadedFinger"))
                outline->setEnabled(true);
        }
        startSequence("delayedAccessButton", delayedAccessButton());
    } else {
        // A denial schedules nothing: the badge stays until the finger is lifted, and a new press
        // starts the next attempt.
        showBadge(accessDenied);
    }
    // The text sequence may still be in the middle of a pass; it goes on writing to the hidden
    // text and ends at the badge test of its next pass.
    showScanningText(false);
}

// Closes the scanner as a grant does, but leaves badge and finger untouched.
void Self::accessGranted_Handler() { startSequence("delayedAccessButton", delayedAccessButton()); }

// One pass of one, two and three dots; it hides the text instead once the badge shows.
Sequence Self::delayedScanningText() {
    if (badgeShown()) {
        showScanningText(false);
        co_await nextFrame();
        co_return;
    }
    showScanningText(true);
    static constexpr const char* kPasses[] = {"SCANNING.", "SCANNING..", "SCANNING..."};
    for (const char* dots : kPasses) {
        if (scanningText) scanningText->text = dots;
        co_await wait(0.1f);
    }
    // A pass takes about 0.3 s, and only its start looks at the badge.
    startSequence("delayedScanningText", delayedScanningText());
}

Sequence Self::delayedAccessButton() {
    co_await wait(2.0f);
    engine::GameObject* bar = engine::checked::get(*this, greenBar, "greenBar");
    // The panel is reached through the bar, which works although checkingFinger has hidden the
    // bar. This object is switched off last, after the panel.
    if (engine::GameObject* panel = bar ? bar->parent() : nullptr) panel->setActive(false);
    else if (bar) engine::checked::gap(*this, "scanner panel above greenBar");
    gameObject().setActive(false);
}

void Self::showLight(const engine::Sprite& picture) {
    if (auto* light = engine::checked::on<engine::Image>(*this, redLight.get(), "redLight")) light->sprite = picture;
}

void Self::showBadge(const engine::Sprite& picture) {
    if (auto* badge = engine::checked::on<engine::Image>(*this, accessButton.get(), "accessButton"))
        badge->sprite = picture;
}

void Self::showScanningText(bool on) {
    if (auto* text = engine::checked::get(*this, scanningText, "scanningText")) text->gameObject().setActive(on);
}

bool Self::badgeShown() const { return accessButton && accessButton->activeSelf(); }

}  // namespace game
