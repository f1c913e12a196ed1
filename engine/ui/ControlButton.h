#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// An on-screen driving button: while held, the input control `control` ("throttle",
// "brake", "handbrake", "steer") reads `value`; released, it reads 0 again.
class ControlButton : public Component {
public:
    ENGINE_TYPE(ControlButton)
    static void describe(Describe<ControlButton>& d);

    std::string control;
    float value = 1.0f;

    bool held() const { return pointer_ >= 0; }

    // Called by the interface.
    void press(int pointer);
    void release(int pointer);

    // A button hidden while held lets go, so the car does not keep its throttle.
    void onDisable() override;

private:
    void letGo();
    int pointer_ = -1;
};

}  // namespace engine
