#include "engine/ui/Button.h"

namespace engine {

void Button::describe(Describe<Button>& d) {
    ENGINE_FIELD(d, interactable);
    ENGINE_FIELD(d, onClick);
}

void Button::click() {
    invokeAll(onClick);
    // By index and on a copy: a listener may add or remove listeners.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
}

void Button::addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::removeAllListeners() { listeners_.clear(); }

}  // namespace engine
