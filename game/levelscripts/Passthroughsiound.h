#pragma once
#include "engine/core/Component.h"

namespace game {

// A sound that plays while the player passes through its volume. Any player collider that
// leaves stops it, whatever other player colliders are still inside.
class Passthroughsiound : public engine::Behaviour {
public:
    ENGINE_TYPE(Passthroughsiound)
    static void describe(engine::Describe<Passthroughsiound>&) {}

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void play(bool on);
};

}  // namespace game
