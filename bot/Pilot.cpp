#include "bot/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "bot/MiniGames.h"
#include "engine/host/Host.h"

namespace bot {

namespace {

constexpr uint64_t kTapGap = 20;        // frames between taps, so a dialog has gone before the next
constexpr uint64_t kReplanFrames = 90;  // a path is found again this often
constexpr uint64_t kStuckFrames = 45;
constexpr uint64_t kReverseFrames = 70;
constexpr uint64_t kEscapeFrames = 90;
constexpr float kBlockerMetres = 3.0f;  // the size of what stopped a car, as the map learns it
constexpr float kWreckMetres = 5.0f;    // a stopped gangster's car  // pulling away forward when backing is blocked too
constexpr float kWalkClearance = 0.8f;
constexpr float kDriveClearance = 2.6f;
constexpr float kCruiseKmh = 45.0f;
constexpr float kRamKmh = 75.0f;
constexpr float kRamHurtsKmh = 40.0f;       // slower hits do the gangster no harm
constexpr float kRammedCloseMetres = 8.0f;  // touching, or nearly
constexpr float kStandingMps = 2.0f;
constexpr float kMovingMps = 0.5f;      // a goal moving faster runs or drives away
constexpr float kRunUpMetres = 22.0f;   // room to pass kRamHurtsKmh again
constexpr uint64_t kRunUpFrames = 240;  // backing off stops here even if blocked behind
// The walker keeps its heading while the stick points within this of the way it was pushed.
const float kSameWayCos = std::cos(glm::radians(25.0f));

// Where the game shows what the bot reads.
constexpr const char* kLevelComplete = "/Dialogs/LevelCompleteDialog";
constexpr const char* kLevelFail = "/Dialogs/LevelFailDialog";
constexpr const char* kRateUs = "/Dialogs/RateUsDialog";
constexpr const char* kDialogs[] = {"/Dialogs/BriefingDialog", "/Dialogs/ObjectiveDialog", "/Dialogs/PauseDialog",
                                    kRateUs};
constexpr const char* kLevels = "/Levels";  // each level's own buttons lie under its root
constexpr const char* kWalking = "/HUD/Controls/WalkingControls";
constexpr const char* kJoystick = "/HUD/Controls/WalkingControls/JoystickHolder/Joystick";
constexpr const char* kMinigun = "/HUD/Controls/DrivingControls/MinigunControls";
constexpr const char* kEnemyInSight = "/HUD/Controls/DrivingControls/MinigunControls/CrossRed";
constexpr const char* kParkingFill = "/HUD/ParkingRing/Fill";
constexpr const char* kCity = "/City";
constexpr const char* kWater = "/Ground/Water";

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

glm::vec2 flatDirection(const glm::vec3& v) {
    const glm::vec2 f = flat(v);
    return glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec2(0.0f);
}

// The ground's right of a forward direction (left-handed, y up).
glm::vec2 rightOf(const glm::vec3& forward) { return flatDirection({forward.z, 0.0f, -forward.x}); }

}  // namespace

Pilot::Pilot(engine::Host& host) : host_(host), fingers_(host), look_(host) {}

bool Pilot::mayTap() const { return host_.frames() >= nextTap_; }

void Pilot::tap(const std::string& widget) {
    fingers_.tap(look_.centre(widget));
    nextTap_ = host_.frames() + kTapGap;
}

void Pilot::letGoOfEverything(int keep) {
    for (auto f : {Fingers::Stick, Fingers::Hold, Fingers::Drag})
        if (f != keep) fingers_.release(f);
    host_.control("throttle", 0.0f);
    host_.control("brake", 0.0f);
    host_.control("steer", 0.0f);
}

void Pilot::step() {
    const std::string before = doing_;
    decide();
    // In the game's log (precinct autoplay --log), so a run can be followed step by step.
    if (doing_ != before) host_.log("autoplay: " + doing_);
}

void Pilot::decide() {
    const engine::Snapshot& s = host_.snapshot();
    if (s.scene != engine::Host::levelScene() || host_.sceneLoading()) {
        inGameplay_ = false;
        doing_ = "waiting for the gameplay scene";
        return;
    }
    if (!inGameplay_) startLevel();
    watchTargets();
    if (look_.shows(kLevelComplete) || look_.shows(kLevelFail)) {
        letGoOfEverything();
        doing_ = "level over";
        return;
    }
    if (answerDialog()) return;
    MiniGames games(*this);
    if (games.play()) return;
    // Without a player to follow the camera shows a cutscene.
    if (!s.focus.present) {
        letGoOfEverything();
        doing_ = "watching";
        return;
    }
    refreshGrids();
    // An offered action may hide the controls until it is taken.
    if (pressLevelButton()) {
        if (s.focus.vehicle) steer(s.focus, flat(s.focus.position), 0.0f);
        return;
    }
    if (s.focus.vehicle) return drive(s.focus);
    if (look_.shows(kWalking)) return walk(s.focus);
    letGoOfEverything();
    doing_ = "watching (no control of the player)";
}

// A new gameplay scene (the menu flow plays one level after another on one host): what was
// learnt about the last one is forgotten.
void Pilot::startLevel() {
    inGameplay_ = true;
    answered_.clear();
    quizSeen_.clear();
    keypadTry_ = 0;
    walkGrid_ = NavGrid();
    driveGrid_ = NavGrid();
    learnt_.clear();
    lastRam_ = Goal{};
    path_.clear();
    pathGoal_ = glm::vec2(std::numeric_limits<float>::infinity());
    reverseUntil_ = stuckSince_ = escapeUntil_ = backingStuckSince_ = 0;
    runningUp_ = false;
    targetsBefore_.clear();
    targetsNow_.clear();
    heldWay_ = glm::vec2(0.0f);
}

void Pilot::watchTargets() {
    targetsBefore_ = std::move(targetsNow_);
    targetsNow_.clear();
    for (const auto& t : host_.snapshot().targets) targetsNow_[t.path] = t.position;
}

glm::vec3 Pilot::velocityOf(const std::string& target) const {
    const auto now = targetsNow_.find(target), before = targetsBefore_.find(target);
    if (now == targetsNow_.end() || before == targetsBefore_.end()) return glm::vec3(0.0f);
    return (now->second - before->second) / float(host_.fixedStep());
}

// Briefing and objective dialogs: read, then OK. A pause or rate-us dialog is closed the
// way that keeps playing.
bool Pilot::answerDialog() {
    for (const char* dialog : kDialogs) {
        if (!look_.shows(dialog)) continue;
        letGoOfEverything();
        doing_ = "reading " + std::string(dialog).substr(std::string(dialog).rfind('/') + 1);
        std::string ok = dialog == kRateUs ? look_.button("NOT NOW", dialog) : std::string();
        if (ok.empty() || !look_.reachable(ok)) ok = look_.firstReachableButton(dialog);
        if (!ok.empty() && mayTap()) tap(ok);
        return true;
    }
    return false;
}

// A button the level itself shows (an action zone's, the radio, the way into the bank) is
// the way on, before walking anywhere.
bool Pilot::pressLevelButton() {
    const std::string button = look_.firstReachableButton(kLevels);
    if (button.empty()) return false;
    fingers_.release(Fingers::Stick);
    doing_ = "pressing " + button.substr(button.rfind('/') + 1);
    if (mayTap()) tap(button);
    return true;
}

void Pilot::refreshGrids() {
    const auto city = host_.object(kCity);
    const bool shown = city && city->active;
    if (walkGrid_.built() && driveGrid_.built() && shown == cityShown_) return;
    cityShown_ = shown;
    std::vector<engine::SolidBox> solids = host_.solids();
    // The river ends the level: as good as a wall.
    if (const auto water = host_.object(kWater); water && water->active && water->hasBounds)
        solids.push_back({water->path, water->boundsMin, water->boundsMax});
    walkGrid_.build(solids, kWalkClearance, 1.0f);
    solids.insert(solids.end(), learnt_.begin(), learnt_.end());
    driveGrid_.build(solids, kDriveClearance, 2.0f);
    path_.clear();
    pathGoal_ = glm::vec2(std::numeric_limits<float>::infinity());
}

void Pilot::learn(glm::vec3 at, float size) {
    const glm::vec3 half(size * 0.5f, 0.0f, size * 0.5f);
    learnt_.push_back({"(in the way)", glm::vec3(at.x, 0.0f, at.z) - half, glm::vec3(at.x, 2.0f, at.z) + half});
    driveGrid_ = NavGrid();
}

glm::vec2 Pilot::waypoint(const NavGrid& grid, glm::vec2 from, glm::vec2 goal) {
    const uint64_t now = host_.frames();
    // A goal that cannot be reached is not searched for again every frame.
    if (glm::length(goal - pathGoal_) > 4.0f || now >= pathFrame_ + kReplanFrames) {
        path_ = grid.path(from, goal);
        pathNext_ = 0;
        pathGoal_ = goal;
        pathFrame_ = now;
    }
    if (path_.empty()) return goal;
    // Head for the farthest point still in plain sight, a few ahead at most.
    for (size_t k = pathNext_ + 1; k < path_.size() && k < pathNext_ + 12; ++k)
        if (grid.lineFree(from, path_[k])) pathNext_ = k;
    return path_[std::min(pathNext_, path_.size() - 1)];
}

// Where a runner will be by the time the walker could get there: his pace carried on.
glm::vec3 Pilot::ahead(const Goal& runner, glm::vec3 walker) const {
    const glm::vec3 step = velocityOf(runner.path) * float(host_.fixedStep());
    const float frames = std::min(90.0f, glm::length(flat(runner.point - walker)) / (4.0f * float(host_.fixedStep())));
    return runner.point + step * frames * 0.5f;
}

// Once a second in the log: where the player is and where it heads.
void Pilot::trace(glm::vec2 here, const Goal& goal, float kmh) const {
    if (host_.frames() % 60 != 0) return;
    char line[300];
    std::snprintf(line, sizeof line, "autoplay: at %.1f %.1f, %.0f km/h; %s at %.1f %.1f", here.x, here.y, kmh,
                  goal.path.c_str(), goal.point.x, goal.point.z);
    host_.log(line);
}

// The goal the arrow and the map point at (the host's choice of the next step). On foot it is
// a place to reach or a runner to catch; in the car a goal with health bars is a gangster to
// ram, one that moves a zone to keep up with, any other a place to drive into and stop in.
Pilot::Goal Pilot::currentGoal() const {
    const engine::Route& route = host_.route();
    if (!route.present) return {};
    const engine::Snapshot& s = host_.snapshot();
    for (const auto& t : s.targets) {
        if (t.path != route.goal) continue;
        const bool moving = glm::length(flat(velocityOf(t.path))) > kMovingMps;
        const Goal::Kind kind = t.health >= 0.0f  ? Goal::Ram
                                : moving          ? Goal::Follow
                                : s.focus.vehicle ? Goal::Park
                                                  : Goal::Reach;
        return {t.path, t.position, kind};
    }
    return {};
}

void Pilot::walk(const Focus& walker) {
    Goal goal = currentGoal();
    if (goal.path.empty() || !look_.widget(kJoystick)) {
        fingers_.release(Fingers::Stick);
        heldWay_ = glm::vec2(0.0f);
        doing_ = goal.path.empty() ? "walking: nothing to walk to" : "walking: no joystick";
        return;
    }
    if (goal.kind == Goal::Follow) goal.point = ahead(goal, walker.position);
    doing_ = "walking to " + goal.path.substr(goal.path.rfind('/') + 1);
    const glm::vec2 here = flat(walker.position);
    trace(here, goal);
    glm::vec2 to = waypoint(walkGrid_, here, flat(goal.point)) - here;
    if (glm::length(to) < 0.2f) to = flat(goal.point) - here;
    if (glm::length(to) < 0.2f) {
        fingers_.stick(kJoystick, glm::vec2(0.0f));
        heldWay_ = glm::vec2(0.0f);
        return;
    }
    // Up the stick is the camera's ahead on the ground; the walker keeps the heading it took
    // when the stick was pushed while the stick points the same way, as a thumb learns.
    const glm::vec2 dir = glm::normalize(to);
    const auto pushFor = [&](glm::vec2 side, glm::vec2 ahead) {
        const glm::vec2 push(glm::dot(dir, side), glm::dot(dir, ahead));
        return glm::length(push) > 1e-3f ? glm::normalize(push) : push;
    };
    glm::vec2 push = pushFor(heldSide_, heldAhead_);
    if (heldWay_ == glm::vec2(0.0f) || glm::dot(push, heldWay_) < kSameWayCos) {
        const glm::quat& turn = host_.snapshot().camera.rotation;
        heldAhead_ = flatDirection(turn * glm::vec3(0.0f, 0.0f, 1.0f));
        if (heldAhead_ == glm::vec2(0.0f)) heldAhead_ = flatDirection(turn * glm::vec3(0.0f, 1.0f, 0.0f));
        heldSide_ = flatDirection(turn * glm::vec3(1.0f, 0.0f, 0.0f));
        push = pushFor(heldSide_, heldAhead_);
        heldWay_ = push;
    }
    fingers_.stick(kJoystick, push);
}

void Pilot::drive(const Focus& car) {
    fingers_.release(Fingers::Stick);
    const glm::vec2 here = flat(car.position);
    if (look_.shows(kMinigun)) useMinigun();
    const Goal goal = currentGoal();
    // A gangster just stopped stands where it was stopped, a wreck in the road.
    if (!lastRam_.path.empty() && !targetsNow_.count(lastRam_.path)) {
        learn(lastRam_.point, kWreckMetres);
        lastRam_ = Goal{};
    }
    if (goal.kind == Goal::Ram) lastRam_ = goal;
    if (goal.path.empty()) {
        steer(car, here, 0.0f);
        doing_ = "driving: nowhere to go";
        return;
    }
    const std::string name = goal.path.substr(goal.path.rfind('/') + 1);
    const float distance = glm::length(flat(goal.point) - here);
    if (goal.kind == Goal::Park && look_.shows(kParkingFill)) {
        // Creep on to the middle, so the car stands clear of what the level puts beside it.
        doing_ = "parking in " + name;
        return steer(car, flat(goal.point), distance > 1.5f ? std::min(8.0f, distance * 2.0f) : 0.0f);
    }
    float wanted = kCruiseKmh;
    if (goal.kind == Goal::Park) wanted = std::min(kCruiseKmh, 6.0f + distance * 1.2f);
    if (goal.kind == Goal::Ram) {
        wanted = kRamKmh;
        planRunUp(car, goal);
    }
    if (goal.kind == Goal::Follow) wanted = distance > 10.0f ? kCruiseKmh : 15.0f;
    const bool backing = host_.frames() < reverseUntil_;
    doing_ = std::string(goal.kind != Goal::Ram ? "driving to " : backing ? "backing off from " : "ramming ") + name;
    trace(here, goal, car.speedKmh);
    const float direct = goal.kind == Goal::Ram ? 30.0f : 12.0f;  // close enough to head straight at it
    glm::vec2 at = flat(goal.point);
    // A car on the run is met where it will be: its pace carried on for the time to get there.
    if (goal.kind == Goal::Ram)
        at += flat(velocityOf(goal.path)) * std::min(1.0f, distance / std::max(5.0f, std::abs(car.speedKmh) / 3.6f));
    const glm::vec2 aim = distance < direct ? at : waypoint(driveGrid_, here, flat(goal.point));
    steer(car, aim, wanted);
}

// A rammed car that stands (held against something, or hit too slowly) is not hurt by a
// nudge: the car backs away for a run-up (steer() backs while reverseUntil_ holds), then
// drives at it again.
void Pilot::planRunUp(const Focus& car, const Goal& goal) {
    const uint64_t now = host_.frames();
    const float distance = glm::length(flat(goal.point - car.position));
    // Backing off from one behind would back into it.
    const bool ahead = glm::dot(flat(goal.point - car.position), flatDirection(car.forward)) > 0.0f;
    const float targetSpeed = targetsBefore_.count(goal.path) ? glm::length(flat(velocityOf(goal.path))) : kStandingMps;
    if (now < escapeUntil_) return;
    if (now < reverseUntil_) {
        if (runningUp_ && distance > kRunUpMetres) reverseUntil_ = now;  // far enough: charge
    } else if (distance < kRammedCloseMetres && std::abs(car.speedKmh) < kRamHurtsKmh && targetSpeed < kStandingMps &&
               ahead) {
        reverseUntil_ = now + kRunUpFrames;
        runningUp_ = true;
    } else {
        runningUp_ = false;
    }
}

// Steering and pedals toward a point; a car that stands against something backs off first.
void Pilot::steer(const Focus& car, glm::vec2 aim, float wantedKmh) {
    const glm::vec2 to = aim - flat(car.position);
    const glm::vec2 ahead = flatDirection(car.forward);
    const glm::vec2 side = rightOf(car.forward);
    const float angle = glm::length(to) > 0.1f ? std::atan2(glm::dot(to, side), glm::dot(to, ahead)) : 0.0f;
    const float speed = car.speedKmh;
    const uint64_t now = host_.frames();

    if (now < reverseUntil_) {
        // Backing into something: pull away forward on full lock instead.
        if (std::abs(speed) >= 1.0f) backingStuckSince_ = 0;
        else if (backingStuckSince_ == 0) backingStuckSince_ = now;
        else if (now - backingStuckSince_ > kStuckFrames) {
            reverseUntil_ = now;
            escapeUntil_ = now + kEscapeFrames;
            backingStuckSince_ = 0;
        }
        host_.control("throttle", 0.0f);
        host_.control("brake", 1.0f);
        host_.control("steer", -std::clamp(angle / 0.4f, -1.0f, 1.0f));  // backing turns the nose the other way
        return;
    }
    if (now < escapeUntil_) {
        host_.control("throttle", 1.0f);
        host_.control("brake", 0.0f);
        host_.control("steer", angle < 0.0f ? 1.0f : -1.0f);
        return;
    }
    if (wantedKmh > 0.0f && std::abs(speed) < 1.0f) {
        if (stuckSince_ == 0) stuckSince_ = now;
        if (now - stuckSince_ > kStuckFrames) {
            reverseUntil_ = now + kReverseFrames;
            stuckSince_ = 0;
            // Whatever stopped it (a wreck, a parked car) stays in the way: the map learns it.
            learn(car.position + glm::vec3(ahead.x, 0.0f, ahead.y) * kBlockerMetres, kBlockerMetres);
        }
    } else {
        stuckSince_ = 0;
    }
    // Sharp turns are taken slowly.
    if (std::abs(angle) > 0.8f) wantedKmh = std::min(wantedKmh, 18.0f);
    host_.control("steer", std::clamp(angle / 0.4f, -1.0f, 1.0f));
    host_.control("throttle", speed < wantedKmh - 1.0f ? 1.0f : 0.0f);
    host_.control("brake", speed > wantedKmh + 4.0f || wantedKmh == 0.0f ? 1.0f : 0.0f);
}

// In the minigun car: FIRE held, and AUTO AIM pressed again whenever the cross-hair shows
// no enemy on the aim line, since the turrets keep the turn they were given while the chase
// goes round corners.
void Pilot::useMinigun() {
    const std::string fire = look_.button("FIRE", kMinigun);
    if (fire.empty()) {
        fingers_.release(Fingers::Hold);
        return;
    }
    fingers_.hold(Fingers::Hold, look_.centre(fire));
    if (look_.shows(kEnemyInSight) || !mayTap()) return;
    if (const std::string aim = look_.button("AUTO AIM", kMinigun); !aim.empty() && look_.reachable(aim)) tap(aim);
}

}  // namespace bot
