#include "game/levelscripts/turnYourSelfOff.h"

#include "engine/core/Checked.h"

namespace game {

using Self = turnYourSelfOff;

void Self::describe(engine::Describe<Self>& d) {
    d.field("timer", &Self::timer);
    d.field("turnFalse", &Self::turnFalse);
    d.field("turnTrue", &Self::turnTrue);
    d.field("nextObject", &Self::nextObject);
    d.method("turnThisOff", &Self::turnThisOff);
    d.method("turnObjectOn", &Self::turnObjectOn);
}

// Delayed calls by name outlive a deactivation, so the switch happens even if something hid
// the prop meanwhile.
void Self::start() {
    if (turnFalse)
        invoke("turnThisOff", timer);
    else if (turnTrue)
        invoke("turnObjectOn", timer);
}

void Self::turnThisOff() { gameObject().setActive(false); }

void Self::turnObjectOn() {
    engine::checked::setActive(*this, nextObject, "nextObject", true);
    turnThisOff();
}

}  // namespace game
