#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::describe(Describe<EventTrigger>& d) {
    ENGINE_FIELD(d, pointerDown);
    ENGINE_FIELD(d, pointerUp);
}

void EventTrigger::addEntry(Type type, std::function<void(PointerEvent&)> callback) {
    entries_.emplace_back(type, std::move(callback));
}

void EventTrigger::fire(Type type, PointerEvent& event) {
    invokeAll(type == Type::PointerDown ? pointerDown : pointerUp);
    // By index and on a copy: an entry may add entries.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first != type) continue;
        // Adding can reallocate entries_, which would destroy a function still running in place.
        // An entry added now with this type also runs in this pass.
        auto callback = entries_[i].second;
        callback(event);
    }
}

}  // namespace engine
