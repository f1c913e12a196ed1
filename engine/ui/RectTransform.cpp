/*
 * Describes the placement fields and works out a rectangle from the parent's.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::describe(Describe<RectTransform>& d) {
    ENGINE_FIELD(d, anchorMin);
    ENGINE_FIELD(d, anchorMax);
    ENGINE_FIELD(d, pivot);
    ENGINE_FIELD(d, pos);
    ENGINE_FIELD(d, size);
}

Rect RectTransform::layout(const Rect& parent) const {
    const glm::vec2 low = parent.min + anchorMin * parent.size();
    const glm::vec2 high = parent.min + anchorMax * parent.size();
    // On one axis, parent 0..1280, anchors 0 and 1, size -20, pivot 0.5: extent 1260, pivot at
    // 640, result 10..1270.
    const glm::vec2 extent = (high - low) + size;
    const glm::vec2 pivotAt = low + (high - low) * pivot + pos;
    const glm::vec2 min = pivotAt - extent * pivot;
    return Rect{min, min + extent};
}

}  // namespace engine
