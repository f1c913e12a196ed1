/*
 * Lists the image's fields for scene files and bindings; fillAmount goes in unclamped and is
 * clamped when read.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::describe(Describe<Image>& d) {
    ENGINE_FIELD(d, sprite);
    ENGINE_FIELD(d, overrideSprite);
    ENGINE_FIELD(d, colour);
    ENGINE_FIELD(d, raycastTarget);
    ENGINE_FIELD(d, imageType);
    ENGINE_FIELD(d, fillMethod);
    d.field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine
