#include "game/minigames/Checked.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game::checked {

// Once per text: a gap met every frame or every press would flood the log.
void gap(const engine::Component& owner, std::string_view what) {
    engine::logOnce(owner.type().name + " on '" + owner.gameObject().path() + "': no " + std::string(what));
}

void setActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, std::string_view field,
               bool active) {
    if (engine::GameObject* target = get(owner, object, field)) target->setActive(active);
}

}  // namespace game::checked
