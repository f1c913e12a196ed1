/*
 * Tells whether a press would land on a widget and finds the button wired to a method, both
 * searches sharing one test of click bindings.
 */
#include "bot/Screen.h"

#include <variant>

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace bot {

bool reachable(engine::World& world, const engine::GameObject& widget) {
    // The widget hit may be a child, such as a label on a button, so its ancestors count too;
    // hitting nothing gives false.
    for (const engine::GameObject* o = world.system<engine::UiSystem>().widgetAt(engine::UiSystem::centerOf(widget));
         o; o = o->parent())
        if (o == &widget) return true;
    return false;
}

namespace {

bool calls(const engine::GameObject& o, const std::string& method, std::optional<int> arg) {
    auto* button = liveComponent<engine::Button>(o);
    if (!button) return false;
    for (const engine::Binding& b : button->onClick) {
        const auto* n = std::get_if<int32_t>(&b.arg);
        // When an argument is asked for, a binding that holds another type never matches;
        // otherwise the method name is enough.
        if (b.member == method && (!arg || (n && *n == *arg))) return true;
    }
    return false;
}

}  // namespace

engine::GameObject* buttonCalling(engine::World& world, const std::string& method, std::optional<int> arg) {
    engine::GameObject* found = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        // Keeps the first match in visiting order.
        if (!found && o.activeInHierarchy() && calls(o, method, arg)) found = &o;
    });
    return found;
}

const engine::GameObject* buttonCalling(const engine::GameObject& root, const std::string& method,
                                        std::optional<int> arg) {
    // A hidden object rules out its whole subtree.
    if (!root.activeInHierarchy()) return nullptr;
    if (calls(root, method, arg)) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (const engine::GameObject* found = buttonCalling(*root.child(i), method, arg)) return found;
    return nullptr;
}

}  // namespace bot
