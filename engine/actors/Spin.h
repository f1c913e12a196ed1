#pragma once
#include <glm/glm.hpp>

#include "engine/actors/ActorSystem.h"

namespace engine {

// Turns its object about a local axis at a constant rate while enabled (wheels, fans).
class Spin : public Actor {
public:
    ENGINE_TYPE(Spin)

    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // local
    float degreesPerSecond = 90.0f;

    static void describe(Describe<Spin>& d);
    ActorSystem::Phase phase() const override { return ActorSystem::Phase::Spin; }
    void step(float delta) override;
};

}  // namespace engine
