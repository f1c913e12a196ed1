/*
 * Describes the outline's colour and distance by name, with no drawing here.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::describe(Describe<Outline>& d) {
    d.field("effectColour", &Outline::effectColour);
    d.field("effectDistance", &Outline::effectDistance);
}

}  // namespace engine
