#include "game/levelscripts/turnYourSelfOff.h"

#include "engine/core/Checked.h"

namespace game {

using Self = turnYourSelfOff;

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, timer);
    ENGINE_FIELD(d, turnFalse);
    ENGINE_FIELD(d, turnTrue);
    ENGINE_FIELD(d, nextObject);
    ENGINE_METHOD(d, turnThisOff);
    ENGINE_METHOD(d, turnObjectOn);
}

// Delayed calls by name outlive a deactivation, so the switch happens even if something hid
// the prop meanwhile.
void Self::start() {
    if (turnFalse) invoke("turnThisOff", timer);
    else if (turnTrue) invoke("turnObjectOn", timer);
}

void Self::turnThisOff() { gameObject().setActive(false); }

void Self::turnObjectOn() {
    engine::checked::setActive(*this, nextObject, "nextObject", true);
    turnThisOff();
}

}  // namespace game
