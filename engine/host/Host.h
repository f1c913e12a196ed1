#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Store.h"
#include "engine/host/Outcome.h"
#include "engine/host/Query.h"
#include "engine/host/Route.h"
#include "engine/host/Snapshot.h"

namespace engine {

class SceneLibrary;
class World;

struct HostSettings {
    std::string contentDir;
    // Opened only once the content has passed its checks, so a boot that fails writes
    // nothing; left empty, the store lives in memory.
    std::function<std::unique_ptr<Store>()> openStore;
    uint64_t seed = 1;
    double fixedStep = 1.0 / 60.0;
    int startScene = 0;
    // Above 0: the run starts at this level, in the scene and through the store key the game
    // declared (engine/scene/LevelStart.h), whatever startScene and the saved progress say.
    int startLevel = 0;
    // Keep every input with the frame it arrived before, for writing a replay.
    bool recordInputs = false;
    // While recording, the world's state hash after every this many frames (0: none), so
    // the replay checks that it has not drifted.
    uint64_t hashEvery = 60;
    // Settings the store reads as given for this run without saving them (a shell's start
    // options, such as the level to play).
    std::map<std::string, StoreValue> runValues;
};

struct RecordedInput {
    uint64_t frame = 0;  // frames run when it arrived
    InputEvent event;
    // Set for an outcome the shell reported, which replays need as much as the input.
    std::optional<Outcome> outcome;
    // Set for the state hash after `frame` frames, which the replay must match.
    std::optional<uint64_t> stateHash;
};

// The one seam between the game and a shell: boot, a frame at the fixed step, input in,
// snapshot out, outcomes of what the shell was asked back in.
class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Registers the engine's types (the game's must be registered before), checks every
    // scene of the content, then opens the store and creates the world with the start scene
    // due on the first frame. False with errors() when anything is wrong.
    bool boot(HostSettings settings);
    const std::vector<std::string>& errors() const { return errors_; }
    bool booted() const { return world_ != nullptr; }

    // One world frame at the fixed step, then the snapshot.
    void frame();
    uint64_t frames() const { return frames_; }
    // Seconds since boot, counted in fixed steps: runs on while the game is frozen.
    double runTime() const { return double(frames_) * settings_.fixedStep; }
    double fixedStep() const { return settings_.fixedStep; }

    // ---- Input, applied in the next frame's input step in arrival order
    void pushInput(InputEvent event);
    void pointerDown(int pointer, glm::vec2 position);
    void pointerMove(int pointer, glm::vec2 position);
    void pointerUp(int pointer, glm::vec2 position);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void control(const std::string& name, float value);
    // The screen's shape: the reference canvas becomes this wide (at 720 high).
    void screen(float canvasWidth);
    const std::vector<RecordedInput>& recordedInputs() const { return recorded_; }

    // ---- Out: valid until the next frame
    const Snapshot& snapshot() const { return snapshot_; }
    // Builds the snapshot anew from the world as it stands; frame() does this after each
    // world frame. Public so the cost can be measured apart from the frame.
    void buildSnapshot();

    // ---- Outcomes of requests; they take effect in the next frame's input step, and are
    // recorded with the input
    void answer(Outcome outcome);
    void videoDone();
    void advertClosed();
    void rewardedShown();
    void rewardedCompleted();

    // The scene that plays levels, as the game declared it; -1 when it declares none.
    static int levelScene();
    // The levels of the content, counted from the level roots the game declared
    // (engine/scene/LevelStart.h): levels 1 to this can be started. 0 before a successful
    // boot, or when the game declares none.
    int levelCount() const;
    // The same for a content folder, without booting: 0 also when its scenes do not read.
    static int levelCount(const std::string& contentDir);

    // The world's state hash (engine/host/StateHash.h); 0 before a successful boot.
    uint64_t stateHash();

    // ---- Queries: what a player could read off the screen, beyond the snapshot, as plain
    // copies (engine/host/Query.h); empty before a successful boot.
    // The object at a path ("/Root/Child") or, failing that, the first of that name.
    std::optional<ObjectView> object(std::string_view pathOrName) const;
    // The path of the widget a press at `point` (reference canvas) would reach; empty when
    // none would take it.
    std::string widgetAt(glm::vec2 point) const;
    // The registered field `field` of the object's component of type `component`.
    FieldReading field(std::string_view pathOrName, const std::string& component, const std::string& field) const;
    // The first active joystick, in scene order.
    std::optional<JoystickView> joystick() const;
    // The game's time scale now.
    float timeScale() const;
    // True while a scene is asked for and not yet loaded.
    bool sceneLoading() const;
    // The solids of the scene that nothing moves: enabled colliders that are no trigger and
    // belong to no body, walker, vehicle or path mover.
    std::vector<SolidBox> solids() const;
    // The way to the player's next goal as the arrow and the map show it, kept up to date after
    // every frame (engine/host/Route.h); its version changes only with a new plan.
    const Route& route() const { return planner_.route(); }

    // The settings store as the game reads it now: what was saved, and what is held for
    // the run.
    std::map<std::string, StoreValue> storedSettings() const;
    // For the end of a run: gives the writes a busy store held back their last try and says
    // whether every write of the run was saved (what it could not save, the store has told
    // the player on standard error).
    bool settingsSaved();
    // A debug aid for tools and ?dev pages: calls a registered method of the component
    // named `component` on the object at `path`, as a scene binding would. True when the
    // call ran. It is not input, so a run that used it does not replay.
    bool callMethod(std::string_view path, const std::string& component, const std::string& method);

    // A shell's own line in the game's log (the bot's steps), among the game's lines.
    void log(const std::string& line) const;

private:
    // Tests and benchmarks reach the world through engine/host/HostTesting.h; shells go
    // through the snapshot and the queries above.
    friend struct HostTesting;

    struct SceneWalk;
    void addRenderablesAndLights();
    void addCamera();
    void addFocusAndTargets();
    void addParticles();
    void addSky();
    void addWidgets();
    void addSounds();

    HostSettings settings_;
    std::vector<std::string> errors_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::unique_ptr<World> world_;
    uint64_t frames_ = 0;
    Snapshot snapshot_;
    RoutePlanner planner_;
    std::vector<WidgetView> views_;  // reused each frame
    std::string walkPath_;           // the scene walk's path buffer, reused each frame
    std::vector<RecordedInput> recorded_;
};

}  // namespace engine
