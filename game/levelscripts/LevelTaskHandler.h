#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

// A task volume on a level's route. The walker arriving finishes the task at once; a vehicle
// must stay inside while the shared parking ring fills, 0.005 a step. A finished intermediate
// volume hands over to `spawnNextTrigger`; a final one (`finalSpot`) reached by vehicle ends
// the level, after the level's ending cutscene if it has one.
class LevelTaskHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelTaskHandler)
    static void describe(engine::Describe<LevelTaskHandler>& d);

    using ObjectRef = engine::Ref<engine::GameObject>;

    // Both copied from the mission controller on the first frame, so every volume shows the
    // same ring.
    engine::Ref<engine::Image> imageParent;
    engine::Ref<engine::Image> imageFiller;  // its fill amount is the parking progress
    bool inParkingSpot = false;
    bool levelCompleted = false;
    bool finalSpot = false;
    ObjectRef spawnNextTrigger;        // may be empty
    ObjectRef OnFireObject;            // for the scene; this behaviour does not read it
    std::vector<ObjectRef> CutScenes;  // for the scene; this behaviour does not read it

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Sequence delayedUpdateHandler();
    engine::Sequence deleyedLevelComplete();
    void pickup_wireless();
    void GetInBank();

private:
    void copyRing();
    void vehicleArrives();
    void walkerArrives();
    void finishParking();
    void showRing(bool shown);
    float fill() const;
    void setFill(float amount);
    void reportTask();
    engine::GameObject* endingCutscene();
};

}  // namespace game
