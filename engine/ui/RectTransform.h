#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Interface layout happens in this reference canvas, origin bottom left; the shells scale it
// to the real screen.
inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so two widgets sharing an edge never both hold the point.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool operator==(const Rect&) const = default;
};

// Places an interface object inside its parent's rectangle. Equal anchors pin the pivot to
// one point of the parent; different anchors stretch, and `size` is then added to the span
// between them. `pos` moves the pivot away from its anchor point.
class RectTransform : public Component {
public:
    ENGINE_TYPE(RectTransform)
    static void describe(Describe<RectTransform>& d);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 pos{0.0f};
    glm::vec2 size{100.0f};

    Rect layout(const Rect& parent) const;
};

}  // namespace engine
