/*
 * Makes the switch through the checked setActive, handing over itself and the field's name with
 * the reference.
 */
#include "game/levelscripts/ActiveOthers.h"

#include "engine/core/Checked.h"

namespace game {

void ActiveOthers::start() { engine::checked::setActive(*this, Activeit, "Activeit", true); }

}  // namespace game
