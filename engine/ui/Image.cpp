/*
 * Describes the picture's fields; the fill amount is bound raw, so a stored 1.5 stays 1.5 but
 * reads as 1 through fillAmount().
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite);
    d.field("overrideSprite", &Image::overrideSprite);
    d.field("colour", &Image::colour);
    d.field("raycastTarget", &Image::raycastTarget);
    d.field("imageType", &Image::imageType);
    d.field("fillMethod", &Image::fillMethod);
    d.field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine
