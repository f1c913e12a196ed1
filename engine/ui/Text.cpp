/*
 * Describes a label's text, font size, colour and alignment by field name.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text);
    d.field("fontSize", &Text::fontSize);
    d.field("colour", &Text::colour);
    d.field("alignment", &Text::alignment);
}

}  // namespace engine
