#pragma once
#include <functional>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

// Clicks when a press that began on it is released on it. A button that is not
// interactable still takes presses (nothing under it is pressed) but does not click.
class Button : public Component {
public:
    ENGINE_TYPE(Button)
    static void describe(Describe<Button>& d);

    bool interactable = true;
    std::vector<Binding> onClick;

    // Runs the scene's bindings, then the listeners in the order added; whatever the
    // interactable flag (the interface checks it before calling).
    void click();
    void addListener(std::function<void()> listener);
    void removeAllListeners();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
