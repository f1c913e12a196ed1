#pragma once
#include "engine/core/Component.h"

namespace game {

// A step of the mother's errand: the player walks in, the dialog box shows and the
// footprints go; the item is taken away under a short fade. The volume switches its own box
// collider off 0.7 s after a contact, so it reacts once in practice.
class MomTask : public engine::Behaviour {
public:
    ENGINE_TYPE(MomTask)
    static void describe(engine::Describe<MomTask>& d);

    engine::Ref<engine::GameObject> Footpair, Dialoguebox, fadein, ItemTopick;

    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence delayedBoxOff();
};

}  // namespace game
