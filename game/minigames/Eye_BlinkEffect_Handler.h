#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

// The eye scanner's blinking light: on and off, `lightBlinkingDelay` seconds each, for as
// long as its object stays active.
class Eye_BlinkEffect_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(Eye_BlinkEffect_Handler)
    static void describe(engine::Describe<Eye_BlinkEffect_Handler>& d);

    engine::Ref<engine::Image> lightOn_Off;
    engine::Sprite lightOn_Image, lightOff_Image;
    float lightBlinkingDelay = 0.0f;

    void StartBlinking();
    engine::Sequence delayedBlinkingEffect();

private:
    void show(const engine::Sprite& picture);
};

}  // namespace game
