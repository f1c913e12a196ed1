#include "game/mission/Protocol_Detection_Script.h"

#include <cmath>

#include "engine/actors/PathMover.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/TimeScript.h"

namespace game {

using engine::Sequence;
using Self = Protocol_Detection_Script;

namespace {

constexpr float kAllowedSeconds = 15.0f;

// Only the player's own vehicle follows the protocol; the walker and other traffic do not.
bool isPlayerVehicle(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    return object.tag == "Player" && object.getComponent<engine::VehicleController>();
}

void pausePath(const Self& zone, engine::GameObject* object) {
    if (auto* mover = object ? object->getComponent<engine::PathMover>() : nullptr) mover->pause();
    else
        engine::checked::logOnce(zone,
                                 "no path mover to pause" + (object ? " on '" + object->name + "'" : std::string()));
}

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, minutes);
    ENGINE_FIELD(d, seconds);
    ENGINE_FIELD(d, TimerText);
    ENGINE_FIELD(d, TimerVal);
    ENGINE_FIELD(d, mm_ss);
    ENGINE_FIELD(d, Stop);
    ENGINE_FIELD(d, shouldLoop);
    ENGINE_FIELD(d, levelFailCutSceneObjects);
    ENGINE_FIELD(d, OtherVehicles);
    ENGINE_FIELD(d, tempProtocol);
    ENGINE_METHOD(d, TimeCounter);
    ENGINE_METHOD(d, delayedLevelFail);
}

void Self::onEnable() {
    engine::checked::setActive(tempProtocol, false);
    TimerVal = kAllowedSeconds;
}

void Self::start() { showTime(true); }

void Self::showTime(bool on) {
    if (TimerText) TimerText->setEnabled(on);
    else engine::checked::logOnce(*this, "no TimerText on '" + gameObject().name + "'");
}

void Self::onTriggerEnter(engine::Collider& other) {
    if (!isPlayerVehicle(other)) return;
    showTime(false);
    shouldLoop = false;
    if (TimerText) TimerText->text.clear();
    TimerVal = kAllowedSeconds;
}

// A loop still running from an earlier exit goes on beside the new one.
void Self::onTriggerExit(engine::Collider& other) {
    if (!isPlayerVehicle(other)) return;
    showTime(true);
    engine::log("Exit");
    TimerVal = kAllowedSeconds;
    shouldLoop = true;
    startSequence("TimeCounter", TimeCounter());
}

// The flag is looked at only after each tick, so a loop ended by re-entering still takes
// one second off.
Sequence Self::TimeCounter() {
    for (;;) {
        if (!shouldLoop) co_return;
        if (TimerVal <= 0.0f) startCheck();
        co_await wait(1.0f);
        tick();
    }
}

void Self::tick() {
    if (!Stop) TimerVal -= 1.0f;
    engine::Text* label = TimerText.get();
    if (mm_ss) {
        minutes = std::floor(TimerVal / 60.0f);
        seconds = std::fmod(TimerVal, 60.0f);
        if (!Stop && label) label->text = "Follow the Protocol within " + minutesSeconds(minutes, seconds) + " seconds";
    } else if (!Stop && label) {
        label->text = "Follow the Protocol within " + plainDecimal(TimerVal) + " seconds!";
    }
    if (TimerVal < 30.0f && label) markRunningOut(*label);
}

// One check at a time, restarted at every tick at or below 0, so the failure comes 0.5 s
// after the tick that reaches 0 however many loops tick.
void Self::startCheck() {
    if (expired_) return;
    stopSequence("delayedLevelFail");
    startSequence("delayedLevelFail", delayedLevelFail());
}

Sequence Self::delayedLevelFail() {
    do co_await wait(0.5f);
    while (TimerVal != 0.0f);
    expired_ = true;
    showTime(false);
    pausePath(*this, &gameObject());
    if (MissionEvents* mission = missionEvents(*this)) mission->freeze();
    for (const auto& vehicle : OtherVehicles) pausePath(*this, vehicle.get());
    for (const auto& o : levelFailCutSceneObjects) engine::checked::setActive(o, true);
    co_await wait(3.0f);
    if (MissionEvents* mission = missionEvents(*this)) mission->levelFailed();
}

}  // namespace game
