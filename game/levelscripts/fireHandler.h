#pragma once
#include "engine/core/Component.h"

namespace game {

// On a gangster vehicle with a rigid body: every minigun hit takes 0.005 of the fire bar;
// an empty bar breaks the vehicle down with an explosion, blinking part (child 1) and the
// breakdown cutscene. Its child 0 carries the vehicle's ramming volume, its last child goes
// when it breaks down.
class fireHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(fireHandler)
    static void describe(engine::Describe<fireHandler>& d);

    engine::Ref<engine::GameObject> Greenbar;  // x of its local scale from 1 to 0; its parent is the frame
    engine::Ref<engine::GameObject> Explosion;

    void FireGotHit();
    engine::Sequence CarBroken();
    // The fire bar is empty: the breakdown has begun.
    bool brokenDown() const { return Greenbar && Greenbar->localScale().x <= 0.0f; }

private:
    void showNextGangster();
};

}  // namespace game
