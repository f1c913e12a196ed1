#pragma once
#include "engine/actors/ActorSystem.h"

namespace engine {

// Keeps its object behind and above a target (by the target's heading on the ground) and
// looking at it; placed after every other actor has moved in the step. A fixed solid between
// the target and that place pulls it in along the line to it.
class FollowCamera : public Actor {
public:
    ENGINE_TYPE(FollowCamera)

    Ref<GameObject> target;
    float distance = 6.0f;   // behind, along the ground
    float height = 3.0f;     // above
    float smoothing = 0.0f;  // seconds to close most of the gap; 0 keeps it rigid

    static void describe(Describe<FollowCamera>& d);
    ActorSystem::Phase phase() const override { return ActorSystem::Phase::Camera; }
    void step(float delta) override;

private:
    glm::vec3 clearOfWalls(const GameObject& t, const glm::vec3& camera);
};

}  // namespace engine
