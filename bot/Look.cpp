/*
 * Answers questions about the screen by scanning the widgets in the host's current snapshot,
 * keeping no state of its own. Buttons are found through their label texts, and reachable adds the
 * host's own hit test, so a caller can tell a button that is merely drawn from one a press would
 * get to.
 */
#include "bot/Look.h"

namespace bot {

using Widget = engine::Snapshot::Widget;

std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\n");
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t\n") - a + 1));
}

// The character after the root must be a slash, so "/Grid/Level 10" is not taken to lie within
// "/Grid/Level 1". An empty root holds every path.
bool within(std::string_view path, std::string_view root) {
    if (root.empty()) return true;
    return path.substr(0, root.size()) == root && (path.size() == root.size() || path[root.size()] == '/');
}

// The pointer leads into the host's widget list and is not a copy.
const Widget* Look::widget(std::string_view path) const {
    for (const Widget& w : host_.snapshot().widgets)
        if (w.path == path) return &w;
    return nullptr;
}

const Widget* Look::widget(std::string_view path, engine::WidgetView::Kind kind) const {
    for (const Widget& w : host_.snapshot().widgets)
        if (w.path == path && w.kind == kind) return &w;
    return nullptr;
}

bool Look::shows(std::string_view path) const {
    for (const Widget& w : host_.snapshot().widgets)
        if (within(w.path, path)) return true;
    return false;
}

std::string Look::text(std::string_view path) const {
    for (const Widget& w : host_.snapshot().widgets)
        if (w.kind == engine::WidgetView::Kind::Text && within(w.path, path)) return trimmed(w.text);
    return {};
}

namespace {

// The button a label belongs to: a text named Label names its parent.
std::string ownerOfLabel(const Widget& w) {
    if (w.kind != engine::WidgetView::Kind::Text) return {};
    // "/Menu/Play/Label" gives "/Menu/Play", while "/Menu/MyLabel" gives nothing, because the
    // slash is part of the comparison.
    const size_t slash = w.path.rfind('/');
    if (slash == std::string::npos || w.path.compare(slash, std::string::npos, "/Label") != 0) return {};
    return w.path.substr(0, slash);
}

}  // namespace

std::string Look::button(std::string_view label, std::string_view root) const {
    for (const Widget& w : host_.snapshot().widgets) {
        if (!within(w.path, root) || trimmed(w.text) != label) continue;
        // A label whose parent is not drawn itself is passed over, and the search goes on to later
        // matches.
        if (std::string owner = ownerOfLabel(w); !owner.empty() && widget(owner)) return owner;
    }
    return {};
}

std::vector<std::string> Look::buttons(std::string_view root) const {
    std::vector<std::string> out;
    for (const Widget& w : host_.snapshot().widgets)
        if (std::string owner = ownerOfLabel(w); !owner.empty() && within(owner, root) && widget(owner))
            out.push_back(std::move(owner));
    return out;
}

std::string Look::firstReachableButton(std::string_view root) const {
    for (const std::string& b : buttons(root))
        if (reachable(b)) return b;
    return {};
}

glm::vec2 Look::centre(std::string_view path) const {
    const Widget* w = widget(path);
    // An undrawn widget gives the canvas origin, which is a real point, so check that it is drawn
    // before pressing there.
    return w ? w->rect.center() : glm::vec2(0.0f);
}

bool Look::reachable(std::string_view path) const {
    const Widget* w = widget(path);
    // The hit may land on a child such as the label, so anything at or below the path counts;
    // another widget lying over the centre makes this false.
    return w && w->interactable && within(host_.widgetAt(w->rect.center()), path);
}

}  // namespace bot
