#include "game/mission/TimeScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionEvents.h"

namespace game {

void TimeScript::describe(engine::Describe<TimeScript>& d) {
    ENGINE_FIELD(d, minutes);
    ENGINE_FIELD(d, seconds);
    ENGINE_FIELD(d, TimerText);
    ENGINE_FIELD(d, TimerVal);
    ENGINE_FIELD(d, mm_ss);
    ENGINE_FIELD(d, Stop);
    ENGINE_METHOD(d, TimeCounter);
    ENGINE_METHOD(d, delayedLevelFail);
}

// Every showing of the panel counts down afresh from the time the controller wrote.
void TimeScript::onEnable() {
    startSequence("TimeCounter", TimeCounter());
    startSequence("delayedLevelFail", delayedLevelFail());
}

// Only on the panel's first frame: shown again later, it keeps its last text until the tick.
void TimeScript::start() {
    if (TimerText) TimerText->text = plainDecimal(TimerVal);
    else engine::checked::logOnce(*this, "no TimerText on '" + gameObject().name + "'");
}

engine::Sequence TimeScript::TimeCounter() {
    for (;;) {
        co_await wait(1.0f);
        if (!Stop) TimerVal -= 1.0f;
        engine::Text* label = TimerText.get();
        if (mm_ss) {
            minutes = std::floor(TimerVal / 60.0f);
            seconds = std::fmod(TimerVal, 60.0f);
            if (!Stop && label) label->text = minutesSeconds(minutes, seconds);
        } else if (!Stop && label) {
            label->text = plainDecimal(TimerVal);
        }
        if (TimerVal < 30.0f && label) markRunningOut(*label);
    }
}

// The time rests on 0 for a whole second, so this fails the level twice; the controller's
// latch keeps the first. A time that is not whole never lands on 0 and never fails.
engine::Sequence TimeScript::delayedLevelFail() {
    for (;;) {
        co_await wait(0.5f);
        if (TimerVal != 0.0f) continue;
        if (MissionEvents* mission = missionEvents(*this)) mission->levelFailed();
    }
}

std::string twoDigits(float value) {
    const long whole = std::lround(value);
    std::string digits = std::to_string(std::labs(whole));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (whole < 0 ? "-" : "") + digits;
}

std::string minutesSeconds(float minutes, float seconds) { return twoDigits(minutes) + ":" + twoDigits(seconds); }

std::string plainDecimal(float value) {
    char buffer[64];
    if (std::isfinite(value)) {
        for (int decimals = 0; decimals <= 12; ++decimals) {
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
            if (std::strtof(buffer, nullptr) == value) return buffer;
        }
    }
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

void markRunningOut(engine::Text& label) {
    label.colour = {1.0f, 0.0f, 0.0f, 1.0f};
    auto* pulse = label.gameObject().getComponent<engine::Animation>();
    if (pulse && !pulse->enabled()) pulse->setEnabled(true);
}

}  // namespace game
