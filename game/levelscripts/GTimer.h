#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A general countdown on frame time: started, set, reset and skipped by whoever holds it,
// with an optional "mm:ss" label and two optional fill images. Reaching zero only stops it.
class GTimer : public engine::Behaviour {
public:
    ENGINE_TYPE(GTimer)
    static void describe(engine::Describe<GTimer>& d);

    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::Image> timerBar;
    float time = 1.0f;         // full duration, seconds
    float CurrentTime = 0.0f;  // seconds left
    bool TimerEnabled = false;

    void start() override;
    void update() override;

    void ResetTimer();
    void StartTimer(float m_time);
    void StartTimer();
    void SetTimer(float m_time);
    float GetRemaingSeconds() const { return CurrentTime; }
    void SkipTimer() { CurrentTime = 0.0f; }

private:
    void show();
};

}  // namespace game
