#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A picture in its rectangle. The override sprite, when set, is shown instead of the sprite
// (which stays set underneath). With imageType "filled" only fillAmount of it shows, along
// fillMethod ("horizontal", "vertical" or "radial"). An image with raycastTarget stops
// presses from reaching what lies under it.
class Image : public Component {
public:
    ENGINE_TYPE(Image)
    static void describe(Describe<Image>& d);

    Sprite sprite;
    Sprite overrideSprite;
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;
    std::string imageType = "simple";
    std::string fillMethod = "radial";

    // Kept within 0..1: a larger value reads as exactly 1, a smaller (or not-a-number) as 0.
    float fillAmount() const { return unit(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = unit(amount); }
    const Sprite& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

private:
    static float unit(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }
    float fillAmount_ = 1.0f;  // as loaded or assigned by a binding; read through fillAmount()
};

}  // namespace engine
