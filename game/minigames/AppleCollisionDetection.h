#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

// The toy-catching game of level 13: apples fall as particles, the player drags this
// object along x, and every reported contact whose other party (the object the apples hit)
// is the "Toys" catcher counts an apple. At 30 the level is complete and the apples stop
// coming.
class AppleCollisionDetection : public engine::Behaviour {
public:
    ENGINE_TYPE(AppleCollisionDetection)
    static void describe(engine::Describe<AppleCollisionDetection>& d);

    engine::Ref<engine::Camera> miniGameCamera;  // orthographic, for the drag
    engine::Ref<engine::ParticleSystem> part;    // the apples; own object's when not set
    engine::Ref<engine::Text> CountText;
    int32_t CollectedApples = 0;

    void start() override;
    void onParticleCollision(engine::GameObject& other) override;
    void onBeginDrag(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    bool wantsPointer() const override { return true; }

private:
    void follow(const engine::PointerEvent& event);
};

}  // namespace game
