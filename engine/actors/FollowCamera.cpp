#include "engine/actors/FollowCamera.h"

#include <cmath>

#include "engine/actors/Heading.h"
#include "engine/core/GameObject.h"

namespace engine {

void FollowCamera::describe(Describe<FollowCamera>& d) {
    ENGINE_FIELD(d, target);
    ENGINE_FIELD(d, distance);
    ENGINE_FIELD(d, height);
    ENGINE_FIELD(d, smoothing);
}

void FollowCamera::step(float delta) {
    GameObject* t = target.get();
    if (!t) return;
    glm::vec3 ahead = flatDirection(t->forward());
    if (ahead == glm::vec3(0.0f)) ahead = {0.0f, 0.0f, 1.0f};  // target faces straight up or down
    const glm::vec3 wanted = t->position() - ahead * distance + glm::vec3(0.0f, height, 0.0f);
    GameObject& self = gameObject();
    const float blend = smoothing > 0.0f ? 1.0f - std::exp(-delta / smoothing) : 1.0f;
    self.setPosition(glm::mix(self.position(), wanted, blend));
    self.lookAt(t->position());
}

}  // namespace engine
