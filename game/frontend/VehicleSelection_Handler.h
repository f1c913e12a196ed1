#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace game {

// The garage panel of the main menu: pages through the vehicles, shows their stats, buys
// locked ones with coins from the wallet, opens a vehicle's colour picker on its first
// selection and starts the gameplay scene on the next. Vehicle 0 is always owned; vehicle
// N is owned once its saved "Car<N>" is non-zero. The backdrop follows the saved level.
class VehicleSelection_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(VehicleSelection_Handler)
    static void describe(engine::Describe<VehicleSelection_Handler>& d);

    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    // ---- Fields, in the scene's order
    int32_t shownId = 0;
    std::vector<float> cameraLookAt_ZAxis;  // one entry per vehicle: its length counts them
    ObjectRef rightButton, leftButton;
    ObjectRef selectButton;
    ObjectRef carLocked;  // child 0 holds the price text
    ObjectRef unlockButton;
    ObjectRef insufficientCoins;
    ObjectRef videoCoins, coinBar;
    ObjectRef vehicleSelectionObject;
    bool showStats = false;
    bool inColorPicker = false;
    ObjectList vehicleStats;
    ObjectList colorPicker;
    ObjectList vehicleRev;  // each carries the engine sound of its vehicle
    ObjectRef mountains, City;
    int32_t selectedLevel_Prefs = 0;
    engine::Ref<engine::Material> citySkybox, MountainSkybox;

    // ---- Bound to the scene's controls
    void initializeData();
    void SelectionButtonEvent(const std::string& temp);
    void unlockCar();
    void openStore();
    void notOpenStore();
    void selectCurrentCar();
    void backVehicleSelection();

    // ---- Internal
    void leftRight_Button_Activity();
    void showVehicleStats(int32_t vehicleId);
    void checkCarUnlock();
    engine::Sequence delayedSceneStart();

private:
    void showBackdrop();
    void showOwned();
    void showLocked();
    void setEngineSound(bool enabled);
    void setPriceText(const std::string& text);
};

}  // namespace game
