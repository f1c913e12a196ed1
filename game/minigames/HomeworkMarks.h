#pragma once
// What both forms of the homework sheet do to an answer button.
#include "engine/core/Assets.h"

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace game::homework {

// The mark covers the button's own picture through the image's override picture.
void mark(const engine::Component& owner, engine::Button& button, const engine::Sprite& picture);

// A right answer counts once into the shared counter: its button is locked with the
// question's wrong button, so neither counts again and the counter cannot pass 3. False
// when the right button has counted already (or the controller is missing).
bool countRight(const engine::Component& owner, engine::Button& right, engine::Button* wrong);

// The shared counter, 0 without a controller.
int32_t answersCounted(const engine::Component& owner);

}  // namespace game::homework
