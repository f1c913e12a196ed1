/*
 * Activates the referenced object through the checked helper when this behaviour starts.
 */
#include "game/levelscripts/ActiveOthers.h"

#include "game/minigames/Checked.h"

namespace game {

void ActiveOthers::start() { checked::setActive(*this, Activeit, "Activeit", true); }

}  // namespace game
