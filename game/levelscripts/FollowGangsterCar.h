#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Keeps a marker over its target (the gangster vehicle): after movement each frame it takes
// the target's position plus `offset` and the target's rotation.
class FollowGangsterCar : public engine::Behaviour {
public:
    ENGINE_TYPE(FollowGangsterCar)
    static void describe(engine::Describe<FollowGangsterCar>& d);

    engine::Ref<engine::GameObject> target;
    glm::vec3 offset{0.0f, 7.5f, 0.0f};
    // For the scene; the follower does not read these.
    glm::vec3 targetRotation{0.0f};
    bool rotateCheck = false;
    float timer = 0.0f;

    void lateUpdate() override;
};

}  // namespace game
