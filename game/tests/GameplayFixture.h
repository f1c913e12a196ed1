#pragma once
// A small gameplay scene built in code, with the structure the mission controller expects:
// the sound manager, the controller with every field set, fourteen level roots (entry 0 is
// not a level) with their spawn marks, the dialogs with their text widgets, the HUD groups,
// the control sets, players, vehicles, cameras, cutscene roots and the level timer.
//
// It loads like the real game: the world's scene loader builds it for build index 2 (the
// gameplay scene), so restart builds a fresh copy and the sound manager survives the load;
// index 1 (the menu) loads an empty scene. Game time runs at the fixed step of 1/60 s.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tests/LogCapture.h"

namespace engine {
class Text;
}

namespace game {

class Gameplay_Script_Handler;
class SoundManager_Script;

// The log is captured (logLines, logged, loggedCount) for the fixture's life.
class GameplayFixture : public engine::test::LogCapture {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kLevelRoots = 14;
    static constexpr int kCutsceneRoots = 22;

    struct Options {
        int level = 1;             // stored as "Selected_level"; 0 stores nothing
        bool soundManager = true;  // false: a level started with no sound manager
        bool load = true;          // false: the test loads the scene itself
        // Adds a test's own objects to each gameplay scene built, after the shared ones and
        // before anything wakes.
        std::function<void(engine::World&)> extend = nullptr;
    };

    GameplayFixture() : GameplayFixture(Options{}) {}
    explicit GameplayFixture(Options options);
    GameplayFixture(const GameplayFixture&) = delete;
    GameplayFixture& operator=(const GameplayFixture&) = delete;

    engine::World world;
    std::vector<int> sceneLoads;  // build indices loaded, in order

    // Requests the gameplay scene and runs the frame that loads it.
    void loadGameplay();
    void step(int frames = 1);
    // Whole steps of game time at time scale 1.
    void advance(double seconds);
    // Presses the back key for one frame.
    void pressBack();

    Gameplay_Script_Handler& controller() const;
    SoundManager_Script* soundManager() const;
    // An object by path ("/Levels/Level3/VehicleSpawn") or by name, searched depth-first.
    engine::GameObject& object(const std::string& pathOrName) const;
    engine::GameObject& levelRoot(int level) const;
    // The text on child 0 of child 1 of a dialog.
    std::string dialogText(const engine::GameObject& dialog) const;

    // The parts of the scene, built inside World::beginBuild / endBuild.
    static void buildSoundManager(engine::World& world);
    static void buildGameplayScene(engine::World& world);

private:
    bool load(int buildIndex);
    Options options_;
};

}  // namespace game
