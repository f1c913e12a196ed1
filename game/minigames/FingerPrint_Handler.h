#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The fingerprint scanner. While a finger is held on the pad the scan bar shows, the light
// is on and "SCANNING." animates; after the finger has stayed down through
// `maxFingerDetectors` + 1 checks of 0.2 s a draw grants or denies access. A grant lights
// the finger green and closes the panel and the scanner 2 s later.
class FingerPrint_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(FingerPrint_Handler)
    static void describe(engine::Describe<FingerPrint_Handler>& d);

    bool fingerPrintDetected = false;
    bool inDetection = false;  // a check is waiting its 0.2 s
    bool inDelay = false;      // set in the scene: presses start no checks
    int32_t inFingerDetectors = 0;
    int32_t maxFingerDetectors = 0;
    engine::Ref<engine::GameObject> greenBar;  // its parent is the scanner panel
    engine::Ref<engine::GameObject> redLight;
    engine::Ref<engine::GameObject> accessButton;  // the result badge
    engine::Ref<engine::Image> fadedFinger;        // its object carries an outline, off at first
    engine::Sprite redOn, redOFF;
    engine::Sprite accessDenied, accessGranted;
    engine::Ref<engine::Text> scanningText;
    // The draw is upperLimit <= r < lowerLimit: the names read the other way round.
    int32_t upperLimit = 0, lowerLimit = 0;

    // "Down" on press, "Up" on release.
    void fingerPrintScanner_State(const std::string& temp);
    void checkingFinger();
    void accessGranted_Handler();
    engine::Sequence delayedFingerCheck();
    engine::Sequence delayedScanningText();
    engine::Sequence delayedAccessButton();

private:
    void press();
    void release();
    void showLight(const engine::Sprite& picture);
    void showBadge(const engine::Sprite& picture);
    void showScanningText(bool on);
    bool badgeShown() const;
};

}  // namespace game
