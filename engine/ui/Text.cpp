/*
 * Exposes the text's content, size, colour and alignment as named fields.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::describe(Describe<Text>& d) {
    ENGINE_FIELD(d, text);
    ENGINE_FIELD(d, fontSize);
    ENGINE_FIELD(d, colour);
    ENGINE_FIELD(d, alignment);
}

}  // namespace engine
