/*
 * Copies the target's position and rotation onto its own object once a frame, and leaves that
 * object where it is while no target is set.
 */
#include "game/levelscripts/FollowGangsterCar.h"

#include "engine/core/Checked.h"

namespace game {

void FollowGangsterCar::describe(engine::Describe<FollowGangsterCar>& d) {
    ENGINE_FIELD(d, target);
    ENGINE_FIELD(d, offset);
    ENGINE_FIELD(d, targetRotation);
    ENGINE_FIELD(d, rotateCheck);
    ENGINE_FIELD(d, timer);
}

void FollowGangsterCar::lateUpdate() {
    if (!target) {
        engine::checked::logOnce(*this, "'" + gameObject().name + "' has no target");
        return;
    }
    // The offset is added as it stands, not turned by the target's rotation.
    gameObject().setPosition(target->position() + offset);
    gameObject().setRotation(target->rotation());
}

}  // namespace game
