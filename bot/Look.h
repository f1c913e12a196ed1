#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

namespace bot {

// What the bot reads off the screen: the host's snapshot of widgets, and the widget a press
// would reach. Widgets are named by their paths ("/Dialogs/BriefingDialog/OK").
class Look {
public:
    explicit Look(const engine::Host& host) : host_(host) {}

    // The widget at exactly this path, when it is drawn; null otherwise. An object may draw
    // more than one (a joystick's image and its knob): the first, or the first of `kind`.
    const engine::Snapshot::Widget* widget(std::string_view path) const;
    const engine::Snapshot::Widget* widget(std::string_view path, engine::WidgetView::Kind kind) const;
    // True when the widget or anything below it is drawn.
    bool shows(std::string_view path) const;
    // The first text drawn at or below the path, trimmed; empty when none.
    std::string text(std::string_view path) const;
    // The path of the first drawn button at or below `within` whose label reads `label`
    // (a button carries its label as a text widget named Label); empty when none.
    std::string button(std::string_view label, std::string_view within = {}) const;
    // Every drawn button at or below `within` with a label, in draw order, whatever it reads.
    std::vector<std::string> buttons(std::string_view within) const;
    // The first of those a press can reach; empty when none.
    std::string firstReachableButton(std::string_view within) const;
    glm::vec2 centre(std::string_view path) const;
    // True when the widget is drawn, answers presses and a press at its centre reaches it.
    bool reachable(std::string_view path) const;

private:
    const engine::Host& host_;
};

// The text without the spaces round it.
std::string trimmed(std::string_view s);
// True when `path` is `root` or lies below it.
bool within(std::string_view path, std::string_view root);

}  // namespace bot
