#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// The root of a layer of interface: it fills the reference canvas and the objects below it
// are widgets. Canvases draw by sortOrder (higher on top); a canvas nested below another is
// a layer of its own, drawn by its own sortOrder.
class Canvas : public Component {
public:
    ENGINE_TYPE(Canvas)
    static void describe(Describe<Canvas>& d);

    int32_t sortOrder = 0;

    void onEnable() override;
};

}  // namespace engine
