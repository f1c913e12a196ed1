#pragma once
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

// A horizontal slider: a press or drag sets the value from the pointer's x across the
// rectangle (left edge minValue, right edge maxValue).
class Slider : public Component {
public:
    ENGINE_TYPE(Slider)
    static void describe(Describe<Slider>& d);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    // Called with the new value (as the event argument) each time the value changes.
    std::vector<Binding> onValueChanged;

    // Always within minValue..maxValue, whatever the scene file or a binding stored.
    float value() const;
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    // Clamps; runs onValueChanged only when the value read changes.
    void setValue(float v);
    // Clamps, without running onValueChanged: for code that shows a stored value.
    void setValueWithoutNotify(float v);
    // Sets the value from a point on the track, 0 at the left edge, 1 at the right.
    void setNormalizedValue(float t);

private:
    float value_ = 0.0f;
};

}  // namespace engine
