#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Gives the player's car the handling of the vehicle chosen in the garage ("selectedCar"):
// entry N of each list is vehicle N's top speed, pull and steering. A choice with no entry
// (an old or foreign store) keeps what the scene set, with a log line.
class GarageVehicle : public engine::Behaviour {
public:
    ENGINE_TYPE(GarageVehicle)
    static void describe(engine::Describe<GarageVehicle>& d);

    std::vector<float> maxSpeedKmh;
    std::vector<float> acceleration;
    std::vector<float> steerDegPerSec;

    void awake() override;
};

}  // namespace game
