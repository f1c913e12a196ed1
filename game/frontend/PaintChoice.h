#pragma once
#include "engine/core/Component.h"

namespace game {

// On a garage colour picker: keeps the paint the player picks for its vehicle, so the
// levels drive the vehicle in that colour.
class PaintChoice : public engine::Behaviour {
public:
    ENGINE_TYPE(PaintChoice)
    static void describe(engine::Describe<PaintChoice>& d);

    int32_t vehicle = 0;

    void choosePaint(int32_t swatch);
};

}  // namespace game
