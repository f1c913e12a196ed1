#include "bot/Screen.h"

#include <variant>

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace bot {

bool reachable(engine::World& world, const engine::GameObject& widget) {
    for (const engine::GameObject* o = world.system<engine::UiSystem>().widgetAt(engine::UiSystem::centerOf(widget));
         o; o = o->parent())
        if (o == &widget) return true;
    return false;
}

engine::GameObject* buttonCalling(engine::World& world, const std::string& method, std::optional<int> arg) {
    engine::GameObject* found = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        auto* button = liveComponent<engine::Button>(o);
        if (!button) return;
        for (const engine::Binding& b : button->onClick) {
            const auto* n = std::get_if<int32_t>(&b.arg);
            if (b.member == method && (!arg || (n && *n == *arg))) found = &o;
        }
    });
    return found;
}

}  // namespace bot
