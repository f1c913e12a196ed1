/*
 * Keeps the value in range on reading as well as writing, since loading fills value_ directly.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::describe(Describe<Slider>& d) {
    d.field("value", &Slider::value_);
    ENGINE_FIELD(d, minValue);
    ENGINE_FIELD(d, maxValue);
    ENGINE_FIELD(d, interactable);
    ENGINE_FIELD(d, onValueChanged);
}

float Slider::value() const {
    // The limits may come in reverse order, so they are sorted first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (!(value_ >= low)) return low;  // also catches not-a-number
    return std::min(value_, high);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : (value() - minValue) / span;
}

void Slider::setValue(float v) {
    const float before = value();
    setValueWithoutNotify(v);
    // Compares clamped readings: in 0..1, going from 1 to 5 still reads 1 and calls nothing.
    if (value() != before) invokeAll(onValueChanged, Value(value()));
}

void Slider::setValueWithoutNotify(float v) {
    value_ = v;
    // value() clamps the raw number just stored, so this writes back the clamped one.
    value_ = value();
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

}  // namespace engine
