/*
 * Describes the marker with no fields and no methods to bind.
 */
#include "game/weapons/allowShooting.h"

namespace game {

void allowShooting::describe(engine::Describe<allowShooting>&) {}

}  // namespace game
