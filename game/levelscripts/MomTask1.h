#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// A step of the mother's errand: shortly after the player walks in, one item is swapped for
// another, the footprints come back and a sound plays. The volume switches its own box
// collider off 0.7 s after a contact.
class MomTask1 : public engine::Behaviour {
public:
    ENGINE_TYPE(MomTask1)
    static void describe(engine::Describe<MomTask1>& d);

    engine::Ref<engine::GameObject> Footpair, Itemtohide, Itemtoshow;
    engine::Ref<engine::AudioSource> AudioSource;  // taken from its own object on its first frame

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence delayedBoxOff();
};

}  // namespace game
