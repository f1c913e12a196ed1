#include "game/levelscripts/FollowGangsterCar.h"

#include "engine/core/Checked.h"

namespace game {

void FollowGangsterCar::describe(engine::Describe<FollowGangsterCar>& d) {
    d.field("target", &FollowGangsterCar::target);
    d.field("offset", &FollowGangsterCar::offset);
    d.field("targetRotation", &FollowGangsterCar::targetRotation);
    d.field("rotateCheck", &FollowGangsterCar::rotateCheck);
    d.field("timer", &FollowGangsterCar::timer);
}

void FollowGangsterCar::lateUpdate() {
    if (!target) {
        engine::checked::logOnce(*this, "'" + gameObject().name + "' has no target");
        return;
    }
    gameObject().setPosition(target->position() + offset);
    gameObject().setRotation(target->rotation());
}

}  // namespace game
