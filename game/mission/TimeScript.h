#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The level countdown of the timed tasks, on the timer panel (the controller's `timerBg`).
// The controller writes `TimerVal` and shows the panel; from then on the time falls by one
// every second of game time, and the level fails when it is exactly 0.
class TimeScript : public engine::Behaviour {
public:
    ENGINE_TYPE(TimeScript)
    static void describe(engine::Describe<TimeScript>& d);

    float minutes = 0.0f;  // for the display
    float seconds = 0.0f;  // within the minute, for the display
    engine::Ref<engine::Text> TimerText;
    float TimerVal = 0.0f;  // seconds left
    bool mm_ss = false;     // "mm:ss" rather than plain seconds
    bool Stop = false;      // holds the time and the label

    void onEnable() override;
    void start() override;
    engine::Sequence TimeCounter();
    engine::Sequence delayedLevelFail();
};

// Display forms shared by the game's countdowns.
// A whole number, halves away from zero, with at least two digits: 4.5 reads "05", -1 "-01".
std::string twoDigits(float value);
// "{0:00}:{1:00}".
std::string minutesSeconds(float minutes, float seconds);
// The shortest plain decimal that reads back as the same value: 300, 14, 299.5.
std::string plainDecimal(float value);
// Time running out: the label turns red and its animation (if it has one) plays.
void markRunningOut(engine::Text& label);

}  // namespace game
