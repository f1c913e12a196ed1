#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// On the player's police car: makes it the vehicle chosen in the garage ("selectedCar"), in
// the paint picked there, with its stats as the car's top speed, pick-up and steering. A
// missing, unknown or unowned choice drives vehicle 0 in its own colour. The arrays hold one
// entry per garage vehicle; `paints` are the garage's swatches.
class ChosenVehicle : public engine::Behaviour {
public:
    ENGINE_TYPE(ChosenVehicle)
    static void describe(engine::Describe<ChosenVehicle>& d);

    engine::Ref<engine::GameObject> body;      // carries the drawn MeshRenderer
    engine::Ref<engine::GameObject> lightBar;  // stands on the roof
    float clearance = 0.3f;                    // from the ground to the body's bottom
    std::vector<std::string> models;
    std::vector<glm::vec3> sizes;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec4> paints;
    std::vector<float> maxSpeeds;
    std::vector<float> accelerations;
    std::vector<float> steerRates;

    void awake() override;
    // The vehicle the saved settings choose, after the checks above.
    int chosen() const;

private:
    size_t vehicles() const;  // entries every array has
    void applyLook(int vehicle);
    void applyHandling(int vehicle);
};

}  // namespace game
