#pragma once
// Small splash and menu scenes built in code. The world's scene loader builds the splash
// (build index 0) with the flags a test chooses and the menu (index 1) with the sound
// manager, the coin wallet, the menu controller with its screens, twelve level buttons,
// settings dialog and links, and the garage with four vehicles; the gameplay scene (index
// 2) loads empty. Scenes load as in the game, so the sound manager and the wallet survive
// loads and the copies a reloaded menu brings remove themselves. Fixed step of 1/60 s. The
// log is captured for the fixture's life.
#include <array>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Device.h"
#include "engine/tests/LogCapture.h"

namespace game {

class Menus_Script_Handler;
class MyStoreHandler;
class SoundManager_Script;
class VehicleSelection_Handler;

class FrontendFixture : public engine::test::LogCapture {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kLevelButtons = 12;
    static constexpr int kVehicles = 4;

    struct Options {
        // corvane, pellith, quillon, brasken, ondrel
        std::array<bool, 5> splashFlags{};
        bool soundManager = true;
        std::vector<int> prices = {0, 100, 250, 500};  // the wallet's costOfProduct
        int firstScene = 1;                            // loaded by the constructor; -1: none
    };

    FrontendFixture() : FrontendFixture(Options{}) {}
    explicit FrontendFixture(Options options);
    FrontendFixture(const FrontendFixture&) = delete;
    FrontendFixture& operator=(const FrontendFixture&) = delete;

    engine::World world;
    std::vector<int> sceneLoads;  // build indices loaded, in order

    // Requests the scene and runs the frame that loads it.
    void load(int buildIndex);
    void step(int frames = 1);
    void advance(double seconds);
    void pressBack();
    void touch();

    // The requests made since the last call, drained: "Interstitial 1", "Banner",
    // "RewardedVideo", "Notice <text>", ...
    std::vector<std::string> adRequests();
    std::vector<engine::DeviceRequest> deviceRequests();

    Menus_Script_Handler& menu() const;
    VehicleSelection_Handler& garage() const;
    MyStoreHandler& wallet() const;
    SoundManager_Script* soundManager() const;
    engine::GameObject& object(const std::string& pathOrName) const;
    engine::GameObject& levelButton(int level) const;  // counted from 1
    // Whether the click source has been played since the last call (which stops it).
    bool clicked();
    // Opens the garage as its scene control does: the panel shows, then initializeData.
    void openGarage();

private:
    bool build(int buildIndex);
    Options options_;
};

}  // namespace game
