#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/Fingers.h"
#include "bot/Look.h"
#include "bot/NavGrid.h"

namespace engine {
class Host;
}  // namespace engine

namespace bot {

// Plays the gameplay scene like a person: reads what is on screen (the dialogs, buttons and
// controls shown, where the camera's player is, where the goal arrow points) and answers
// through the fingers and the driving controls only. step() goes before every frame.
class Pilot {
public:
    explicit Pilot(engine::Host& host);

    void step();
    // What the bot was last doing, for the report of a level that did not end.
    const std::string& doing() const { return doing_; }

private:
    using Focus = engine::Snapshot::Focus;
    struct Goal {
        std::string path;  // empty: nowhere to go
        glm::vec3 point{0.0f};
        enum Kind { Reach, Park, Ram, Follow } kind = Reach;
    };

    void decide();
    void startLevel();
    bool answerDialog();
    bool pressLevelButton();
    void walk(const Focus& walker);
    void drive(const Focus& car);
    void useMinigun();
    // Every finger but `keep` up, and the pedals off.
    void letGoOfEverything(int keep = -1);

    // How fast each goal moves, from where it was the frame before.
    void watchTargets();
    glm::vec3 velocityOf(const std::string& target) const;
    Goal currentGoal() const;
    // The next point to head for on the way to `goal`, replanning when needed.
    glm::vec2 waypoint(const NavGrid& grid, glm::vec2 from, glm::vec2 goal);
    void steer(const Focus& car, glm::vec2 aim, float wantedKmh);
    void planRunUp(const Focus& car, const Goal& goal);
    // Where a runner will be by the time the walker could get there.
    glm::vec3 ahead(const Goal& runner, glm::vec3 walker) const;
    void trace(glm::vec2 here, const Goal& goal, float kmh = 0.0f) const;
    void refreshGrids();
    // Marks a square of the driving map as blocked by something the map does not show.
    void learn(glm::vec3 at, float size);
    void tap(const std::string& widget);
    bool mayTap() const;

    engine::Host& host_;
    Fingers fingers_;
    Look look_;
    bool inGameplay_ = false;
    NavGrid walkGrid_, driveGrid_;
    std::vector<engine::SolidBox> learnt_;  // where the car got stuck on something that moves
    Goal lastRam_;                          // the gangster being rammed
    bool cityShown_ = false;
    std::vector<glm::vec2> path_;
    size_t pathNext_ = 0;
    glm::vec2 pathGoal_{1e9f};
    uint64_t pathFrame_ = 0;
    uint64_t nextTap_ = 0;
    // Getting a car unstuck: reverse until this frame.
    uint64_t reverseUntil_ = 0;
    uint64_t stuckSince_ = 0;
    // Backing blocked as well: forward on full lock until this frame.
    uint64_t escapeUntil_ = 0;
    uint64_t backingStuckSince_ = 0;
    bool runningUp_ = false;  // the backing is a run-up, which ends once far enough
    std::map<std::string, glm::vec3> targetsBefore_, targetsNow_;
    // The stick's frame: the camera's ground axes when the thumb last changed its way, as the
    // walker keeps heading that way while the stick points the same way.
    glm::vec2 heldWay_{0.0f}, heldAhead_{0.0f, 1.0f}, heldSide_{1.0f, 0.0f};
    std::set<std::string> answered_;  // homework buttons already pressed
    std::string quizSeen_;            // the quiz screen last answered
    size_t keypadTry_ = 0;            // which hint's code the keypad is being tried with
    uint64_t heldSince_ = 0;          // when the held finger went down
    std::string doing_ = "starting";
    friend class MiniGames;
};

}  // namespace bot
