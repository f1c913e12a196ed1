/*
 * Alternates two pictures on one image, without end. StartBlinking starts a sequence that plays a
 * single on and off cycle and then starts itself anew.
 */
#include "game/minigames/Eye_BlinkEffect_Handler.h"

#include "engine/core/Checked.h"
#include "engine/ui/Image.h"

namespace game {

using Self = Eye_BlinkEffect_Handler;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, lightOn_Off);
    ENGINE_FIELD(d, lightOn_Image);
    ENGINE_FIELD(d, lightOff_Image);
    ENGINE_FIELD(d, lightBlinkingDelay);
    ENGINE_METHOD(d, StartBlinking);
    ENGINE_METHOD(d, delayedBlinkingEffect);
}

void Self::StartBlinking() { startSequence("delayedBlinkingEffect", delayedBlinkingEffect()); }

// Hiding the light's object ends the cycle.
engine::Sequence Self::delayedBlinkingEffect() {
    show(lightOn_Image);
    co_await wait(lightBlinkingDelay);
    show(lightOff_Image);
    co_await wait(lightBlinkingDelay);
    // Each run covers two delays, so a delay of 0.5 gives a cycle of 1 s. The delay is read afresh
    // at each wait.
    startSequence("delayedBlinkingEffect", delayedBlinkingEffect());
}

void Self::show(const engine::Sprite& picture) {
    if (auto* light = engine::checked::get(*this, lightOn_Off, "lightOn_Off")) light->sprite = picture;
}

}  // namespace game
