/*
 * Computes a widget's rectangle from its parent's, its anchors, pivot, position and size.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin);
    d.field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot);
    d.field("pos", &RectTransform::pos);
    d.field("size", &RectTransform::size);
}

Rect RectTransform::layout(const Rect& parent) const {
    const glm::vec2 low = parent.min + anchorMin * parent.size();
    const glm::vec2 high = parent.min + anchorMax * parent.size();
    const glm::vec2 extent = (high - low) + size;
    const glm::vec2 pivotAt = low + (high - low) * pivot + pos;
    // In a 1280x720 parent at the origin, the defaults give 590,310 to 690,410. Anchors 0 and 1
    // with size -20 give 10,10 to 1270,710.
    const glm::vec2 min = pivotAt - extent * pivot;
    return Rect{min, min + extent};
}

}  // namespace engine
