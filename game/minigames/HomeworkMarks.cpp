#include "game/minigames/HomeworkMarks.h"

#include "engine/core/Checked.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/Checked.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game::homework {

void mark(const engine::Component& owner, engine::Button& button, const engine::Sprite& picture) {
    if (auto* image = engine::checked::on<engine::Image>(owner, &button.gameObject(), "answer button"))
        image->overrideSprite = picture;
}

bool countRight(const engine::Component& owner, engine::Button& right, engine::Button* wrong) {
    auto* controller = checked::controller(owner);
    if (!controller || !right.interactable) return false;
    right.interactable = false;
    if (wrong) wrong->interactable = false;
    controller->set_options_count(controller->options_count() + 1);
    return true;
}

int32_t answersCounted(const engine::Component& owner) {
    auto* controller = checked::controller(owner);
    return controller ? controller->options_count() : 0;
}

}  // namespace game::homework
