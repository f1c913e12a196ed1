#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "bot/Fingers.h"
#include "bot/NavGrid.h"
#include "bot/Survey.h"

namespace engine {
class GameObject;
class Host;
class ThirdPersonController;
class VehicleController;
}  // namespace engine

namespace game {
class Gameplay_Script_Handler;
}

namespace bot {

// Plays the gameplay scene like a person: reads what is on screen and where the level wants
// the player, and answers through the fingers and the driving controls only. step() goes
// before every frame.
class Pilot {
public:
    explicit Pilot(engine::Host& host);

    void step();
    // What the bot was last doing, for the report of a level that did not end.
    const std::string& doing() const { return doing_; }

private:
    struct Goal {
        const engine::GameObject* object = nullptr;
        glm::vec3 point{0.0f};
        enum Kind { Reach, Park, Ram, Follow } kind = Reach;
    };

    void decide();
    void startLevel(game::Gameplay_Script_Handler& c);
    void forEachVolume(const std::function<void(engine::GameObject&)>& visit) const;
    bool answerDialog(game::Gameplay_Script_Handler& c);
    bool pressActionButton(game::Gameplay_Script_Handler& c);
    bool pressLevelButton();
    void walk(engine::ThirdPersonController& walker, const Goal& goal);
    void drive(engine::VehicleController& car, game::Gameplay_Script_Handler& c);
    void useMinigun(const engine::GameObject& car, game::Gameplay_Script_Handler& c);
    // Every finger but `keep` up, and the pedals off.
    void letGoOfEverything(int keep = -1);

    Goal walkingGoal(const engine::GameObject& walker);
    Goal drivingGoal(const engine::VehicleController& car, game::Gameplay_Script_Handler& c);
    // The next point to head for on the way to `goal`, replanning when needed.
    glm::vec2 waypoint(const NavGrid& grid, glm::vec2 from, glm::vec2 goal);
    void steer(engine::VehicleController& car, glm::vec2 aim, float wantedKmh);
    void planRunUp(const engine::VehicleController& car, const engine::GameObject& target, glm::vec3 at);
    glm::vec3 ahead(const engine::GameObject& runner);
    void trace(glm::vec2 here, const engine::GameObject& goal, glm::vec3 at, float kmh = 0.0f) const;
    void refreshGrids(game::Gameplay_Script_Handler& c);
    void tap(const engine::GameObject& widget);
    bool mayTap() const;

    engine::Host& host_;
    Fingers fingers_;
    engine::Ref<game::Gameplay_Script_Handler> controller_;  // of the level being played
    Survey survey_;
    NavGrid walkGrid_, driveGrid_;
    bool cityShown_ = false;
    std::vector<glm::vec2> path_;
    size_t pathNext_ = 0;
    glm::vec2 pathGoal_{1e9f};
    uint64_t pathFrame_ = 0;
    uint64_t nextTap_ = 0;
    // Getting a car unstuck: reverse until this frame.
    uint64_t reverseUntil_ = 0;
    uint64_t stuckSince_ = 0;
    const engine::GameObject* rammedSeen_ = nullptr;  // the ramming target of the last frame
    glm::vec2 rammedLast_{0.0f};
    bool runningUp_ = false;  // the backing is a run-up, which ends once far enough
    std::set<const engine::GameObject*> visited_;  // action zones already walked into
    std::set<const engine::GameObject*> answered_;  // homework buttons already pressed
    int32_t quizQuestion_ = -1;                      // the quiz question last answered
    uint64_t heldSince_ = 0;  // when the held finger went down
    const engine::GameObject* runnerSeen_ = nullptr;
    glm::vec3 runnerLast_{0.0f}, walkerAt_{0.0f};
    std::string doing_ = "starting";
    friend class MiniGames;
};

}  // namespace bot
