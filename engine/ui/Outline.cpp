/*
 * Exposes the outline's colour and distance as named fields.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::describe(Describe<Outline>& d) {
    ENGINE_FIELD(d, effectColour);
    ENGINE_FIELD(d, effectDistance);
}

}  // namespace engine
