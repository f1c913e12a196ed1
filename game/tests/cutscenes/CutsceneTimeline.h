#pragma once
// Runs a cutscene frame by frame at the fixed step and writes down what changed on screen,
// one line per frame that changed anything: "8.00: +fade -cut4/0". Times are frames since
// the start over 60, so a pause shows as every later line moving by its length.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/tests/GameplayFixture.h"

namespace game {

class Gameplay_Script_Handler;
class MissionCutscenes;

// A behaviour of its own for cutscenes that level scripts start on their objects.
class CutsceneHost : public engine::Behaviour {
public:
    ENGINE_TYPE(CutsceneTestHost)
    static void describe(engine::Describe<CutsceneHost>&) {}
};

struct Stage {
    GameplayFixture& g;
    Gameplay_Script_Handler& c;
    CutsceneHost& host;  // on its own object, "CutsceneHost", outside every level root
};

// What a test does to the scene at a time, in seconds since the start (0: the start).
using Action = std::pair<double, std::function<void(Stage&)>>;

struct CutsceneCase {
    std::string name;
    int level;
    std::function<void(Stage&)> setup;  // after the common stage, before the baseline
    std::vector<Action> actions;
    double seconds;  // how long to watch
    std::vector<std::string> expected;
};

class CutsceneTimeline {
public:
    explicit CutsceneTimeline(Stage& stage);
    std::vector<std::string> run(const std::vector<Action>& actions, double seconds);

private:
    struct Probe {
        std::string name;
        bool flag;  // shown as +name / -name; otherwise name=value
        std::function<std::string()> read;
    };
    void flag(std::string name, std::function<bool()> read);
    void value(std::string name, std::function<std::string()> read);

    Stage& stage_;
    std::vector<Probe> probes_;
};

// The gameplay scene of `level` with a host object, the level's loading screen over, and
// the player off screen on the driving controls, so every hand-back shows; the city is
// hidden so that bringing it back shows too.
struct StagedLevel {
    explicit StagedLevel(int level);
    GameplayFixture g;
    Stage stage;
};

std::vector<std::string> runCase(const CutsceneCase& c);

// The walking hand-back as the timeline shows it.
inline const std::string kWalkingBack = "+walker +cam +walkSet -driveSet -stopped";

// Starts a method of the controller by its registered name, as a scene binding does.
std::function<void(Stage&)> byName(std::string method, engine::Value arg = {});
// Starts a cutscene on the host's object, as a level script starts one on its own.
std::function<void(Stage&)> onHost(engine::Sequence (MissionCutscenes::*cutscene)(), std::string name);
// The briefing's OK button.
void briefingOk(Stage& s);
// One task report from the level's scripts.
void report(Stage& s);

// gtest names the cases after their names.
struct CaseName {
    std::string operator()(const testing::TestParamInfo<CutsceneCase>& info) const { return info.param.name; }
};
inline void PrintTo(const CutsceneCase& c, std::ostream* os) { *os << c.name; }

}  // namespace game
