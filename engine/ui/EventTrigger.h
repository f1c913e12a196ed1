#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

// Calls on pointer down and up over its object: the scene's bindings first, then the
// entries added from code, in the order added.
class EventTrigger : public Component {
public:
    ENGINE_TYPE(EventTrigger)
    static void describe(Describe<EventTrigger>& d);

    enum class Type { PointerDown, PointerUp };

    std::vector<Binding> pointerDown;
    std::vector<Binding> pointerUp;

    void addEntry(Type type, std::function<void(PointerEvent&)> callback);
    void fire(Type type, PointerEvent& event);

private:
    std::vector<std::pair<Type, std::function<void(PointerEvent&)>>> entries_;
};

}  // namespace engine
