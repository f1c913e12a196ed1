/*
 * Counts CurrentTime down from time while TimerEnabled is set and mirrors it on the optional label
 * and fills. ResetTimer is the common base: the start and set calls store a duration first, then
 * refill from it. Only update draws the label, so a stopped timer leaves it unchanged.
 */
#include "game/levelscripts/GTimer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/TimeScript.h"

namespace game {

namespace {

void fill(engine::Image* image, float share) {
    if (image) image->setFillAmount(share);
}

}  // namespace

void GTimer::describe(engine::Describe<GTimer>& d) {
    ENGINE_FIELD(d, timerLabel);
    ENGINE_FIELD(d, timerImage);
    ENGINE_FIELD(d, timerBar);
    ENGINE_FIELD(d, time);
    ENGINE_FIELD(d, CurrentTime);
    ENGINE_FIELD(d, TimerEnabled);
    ENGINE_METHOD(d, ResetTimer);
    // Both forms under one name: a binding with an argument starts with that duration.
    d.method("StartTimer", static_cast<void (GTimer::*)()>(&GTimer::StartTimer));
    d.method("StartTimer", static_cast<void (GTimer::*)(float)>(&GTimer::StartTimer));
    ENGINE_METHOD(d, SetTimer);
    ENGINE_METHOD(d, SkipTimer);
}

void GTimer::start() { ResetTimer(); }

void GTimer::update() {
    // SkipTimer only zeroes CurrentTime, so a running timer draws and stops in its next update,
    // while a stopped one shows no change.
    if (!TimerEnabled) return;
    CurrentTime -= world().deltaTime();
    show();
    if (CurrentTime <= 0.0f) {
        TimerEnabled = false;
        CurrentTime = 0.0f;
    }
}

// The label and the fills keep what the last running frame wrote, also past zero.
void GTimer::show() {
    if (timerLabel) {
        float minutes = std::floor(CurrentTime / 60.0f);
        // Just past zero the floor gives -1, which becomes 0 here; 125 s gives 2 minutes and 5
        // seconds.
        if (minutes < 1.0f) minutes = 0.0f;
        timerLabel->text = minutesSeconds(minutes, std::fmod(CurrentTime, 60.0f));
    }
    fill(timerImage.get(), CurrentTime / time);
    fill(timerBar.get(), CurrentTime / time);
}

// Leaves TimerEnabled alone: a running countdown goes on from the full duration.
void GTimer::ResetTimer() {
    CurrentTime = time;
    fill(timerImage.get(), 1.0f);
    fill(timerBar.get(), 1.0f);
}

void GTimer::StartTimer(float m_time) {
    time = m_time;
    StartTimer();
}

void GTimer::StartTimer() {
    ResetTimer();
    TimerEnabled = true;
}

void GTimer::SetTimer(float m_time) {
    time = m_time;
    ResetTimer();
}

}  // namespace game
