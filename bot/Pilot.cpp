#include "bot/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "bot/MiniGames.h"
#include "bot/Screen.h"
#include "engine/actors/Heading.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/levelscripts/ButtonHandlerAction.h"
#include "game/levelscripts/LevelTaskHandler.h"
#include "game/levelscripts/MomTask.h"
#include "game/levelscripts/PlayerEntering_Car.h"
#include "game/levelscripts/catch_gangster.h"
#include "game/levelscripts/fireHandler.h"
#include "game/mission/Gameplay_Script_Handler.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/weapons/MiniGunScript.h"
#include "game/weapons/fire_control_script.h"

namespace bot {

using engine::GameObject;
using game::Gameplay_Script_Handler;

namespace {

constexpr uint64_t kTapGap = 20;        // frames between taps, so a dialog has gone before the next
constexpr uint64_t kReplanFrames = 90;  // a path is found again this often
constexpr uint64_t kStuckFrames = 45;
constexpr uint64_t kReverseFrames = 70;
constexpr float kWalkClearance = 0.8f;
constexpr float kDriveClearance = 2.6f;
constexpr float kCruiseKmh = 45.0f;
constexpr float kRamKmh = 75.0f;
constexpr float kRamHurtsKmh = 40.0f;       // slower hits do the gangster no harm
constexpr float kRammedCloseMetres = 8.0f;  // touching, or nearly
constexpr float kStandingMps = 2.0f;
constexpr float kRunUpMetres = 22.0f;       // room to pass kRamHurtsKmh again
constexpr uint64_t kRunUpFrames = 240;      // backing off stops here even if blocked behind

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

bool shown(const engine::Ref<GameObject>& o) { return bot::shown(o.get()); }

// The first live button inside a shown dialog, depth first.
const GameObject* firstButton(const GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* b = liveComponent<engine::Button>(o); b && b->interactable) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const GameObject* found = firstButton(*o.child(i))) return found;
    return nullptr;
}

// The trigger volume on the object, when it is in the world.
const engine::Collider* liveVolume(const GameObject& o) {
    auto* c = liveComponent<engine::Collider>(o);
    return c && c->isTrigger ? c : nullptr;
}

bool inside(const engine::Collider& volume, const glm::vec3& p) {
    const glm::vec3 q = volume.closestPoint(glm::vec3(p.x, volume.worldCenter().y, p.z));
    return glm::length(flat(q) - flat(p)) < 0.05f;
}

// A bar over a gangster that still shows some health: a stopped gangster's bars are
// emptied or taken away (its volume may stay in the world after that).
bool barLeft(const GameObject* bar) { return !bar || (shown(bar->parent()) && bar->localScale.x > 0.0f); }

// A ramming volume still in the chase: its health bar, and its fire bar where it has one.
bool inChase(const game::catch_gangster& gangster) {
    const GameObject* fire = gangster.fireHandle ? gangster.fireHandle->Greenbar.get() : nullptr;
    return barLeft(gangster.Greenbar.get()) && barLeft(fire);
}

}  // namespace

Pilot::Pilot(engine::Host& host) : host_(host), fingers_(host) {}

bool Pilot::mayTap() const { return host_.frames() >= nextTap_; }

void Pilot::tap(const GameObject& widget) {
    fingers_.tap(widget);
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
    if (doing_ != before) engine::log("autoplay: " + doing_);
}

void Pilot::decide() {
    Gameplay_Script_Handler* c = Gameplay_Script_Handler::gsh.get();
    if (!c) {
        doing_ = "waiting for the gameplay scene";
        return;
    }
    if (controller_.get() != c) startLevel(*c);
    survey_.refresh(host_.world(), host_.frames());
    if (shown(c->level_complete) || shown(c->level_fail)) {
        letGoOfEverything();
        doing_ = "level over";
        return;
    }
    if (answerDialog(*c)) return;
    for (const auto& cutscene : c->Cutscene_level_1)
        if (shown(cutscene) && liveInTree<engine::Camera>(*cutscene)) {
            letGoOfEverything();
            doing_ = "watching " + cutscene->name;
            return;
        }
    MiniGames games(*this);
    if (games.play(*c)) return;
    refreshGrids(*c);
    engine::VehicleController* car = nullptr;
    for (GameObject* o : {c->playerCar.get(), c->policeShootingCar.get(), c->playerFireTruck.get()})
        if (auto* v = o ? liveComponent<engine::VehicleController>(*o) : nullptr; v && v->acceptDrivingInput) car = v;
    // The controls on screen tell which way the player moves now. When the walking ones show
    // with nowhere to walk while a car still answers, the driving controls still drive it,
    // as the keys do on a desktop.
    if (car && shown(c->vehicleControls)) return drive(*car, *c);
    for (GameObject* o : {c->thirdPersonPlayer.get(), c->thirdPersonPlayer2.get()})
        if (auto* walker = o ? liveComponent<engine::ThirdPersonController>(*o) : nullptr;
            walker && walker->acceptInput && shown(c->thirdPersonControl)) {
            if (pressActionButton(*c)) return;
            const Goal goal = walkingGoal(walker->gameObject());
            if (car && !goal.object) return drive(*car, *c);
            return walk(*walker, goal);
        }
    letGoOfEverything();
    doing_ = "watching (no control of the player)";
}

// A new gameplay scene (the menu flow plays one level after another on one host): what was
// learnt about the last one is forgotten, the objects it pointed at are gone.
void Pilot::startLevel(Gameplay_Script_Handler& c) {
    controller_ = &c;
    visited_.clear();
    answered_.clear();
    quizQuestion_ = -1;
    walkGrid_ = NavGrid();
    driveGrid_ = NavGrid();
    path_.clear();
    pathGoal_ = glm::vec2(std::numeric_limits<float>::infinity());
    reverseUntil_ = stuckSince_ = 0;
    runningUp_ = false;
    rammedSeen_ = runnerSeen_ = nullptr;
    survey_.refresh(host_.world(), host_.frames(), true);
}

void Pilot::forEachVolume(const std::function<void(GameObject&)>& visit) const {
    for (const auto& o : survey_.volumes())
        if (GameObject* live = o.get()) visit(*live);
}

// Briefing and objective dialogs: read, then OK. A pause or rate-us dialog is closed the
// way that keeps playing.
bool Pilot::answerDialog(Gameplay_Script_Handler& c) {
    for (const auto* dialog : {&c.objective_dailoug, &c.secObjective_dailoug, &c.pause_dailoug, &c.rate_us_dialoug}) {
        if (!shown(*dialog)) continue;
        letGoOfEverything();
        doing_ = "reading " + (*dialog)->name;
        const GameObject* ok = dialog == &c.rate_us_dialoug ? buttonCalling(host_.world(), "not_now_rate") : nullptr;
        if (!ok) ok = firstButton(**dialog);
        if (ok && mayTap()) tap(*ok);
        return true;
    }
    return false;
}

// The controller's action button, or one that an action zone offers; the first shown wins.
bool Pilot::pressActionButton(Gameplay_Script_Handler& c) {
    const GameObject* button = shown(c.ActionButton) ? firstButton(*c.ActionButton) : nullptr;
    if (!button)
        forEachVolume([&](GameObject& o) {
            auto* zone = !button && o.activeInHierarchy() ? liveComponent<game::ButtonHandlerAction>(o) : nullptr;
            if (zone && shown(zone->ActionButton) && (button = firstButton(*zone->ActionButton))) visited_.insert(&o);
        });
    if (!button) return false;
    fingers_.release(Fingers::Stick);
    doing_ = "pressing " + button->name;
    if (mayTap()) tap(*button);
    return true;
}

// With nowhere to go, a button that the level's own screens offer is the way on.
bool Pilot::pressLevelButton() {
    Gameplay_Script_Handler* c = Gameplay_Script_Handler::gsh.get();
    const int64_t level = c ? c->selectedLevel_Prefs : -1;
    if (!c || level < 0 || level >= int64_t(c->totalLevels.size()) || !c->totalLevels[size_t(level)]) return false;
    const GameObject* button = nullptr;
    const std::function<void(const GameObject&)> search = [&](const GameObject& o) {
        if (button || !o.activeInHierarchy()) return;
        if (auto* b = liveComponent<engine::Button>(o); b && b->interactable && reachable(host_.world(), o)) button = &o;
        for (size_t i = 0; i < o.childCount(); ++i) search(*o.child(i));
    };
    search(*c->totalLevels[size_t(level)]);
    if (!button) return false;
    fingers_.release(Fingers::Stick);
    doing_ = "pressing " + button->name;
    if (mayTap()) tap(*button);
    return true;
}

void Pilot::refreshGrids(Gameplay_Script_Handler& c) {
    const bool city = shown(c.CityMap);
    if (walkGrid_.built() && city == cityShown_) return;
    cityShown_ = city;
    walkGrid_.build(host_.world(), kWalkClearance, 1.0f);
    driveGrid_.build(host_.world(), kDriveClearance, 2.0f);
    path_.clear();
    pathGoal_ = glm::vec2(std::numeric_limits<float>::infinity());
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

// Where a runner will be by the time the walker could get there: his last step carried on.
glm::vec3 Pilot::ahead(const GameObject& runner) {
    const glm::vec3 now = runner.position();
    const glm::vec3 step = runnerSeen_ == &runner ? now - runnerLast_ : glm::vec3(0.0f);
    runnerSeen_ = &runner;
    runnerLast_ = now;
    const float frames = std::min(90.0f, glm::length(flat(now - walkerAt_)) / (4.0f * float(host_.fixedStep())));
    return now + step * frames * 0.5f;
}

// Once a second in the log: where the player is and where it heads.
void Pilot::trace(glm::vec2 here, const GameObject& goal, glm::vec3 at, float kmh) const {
    if (host_.frames() % 60 != 0) return;
    char line[200];
    std::snprintf(line, sizeof line, "autoplay: at %.1f %.1f, %.0f km/h; %s at %.1f %.1f", here.x, here.y, kmh,
                  goal.name.c_str(), at.x, at.z);
    engine::log(line);
}

Pilot::Goal Pilot::walkingGoal(const GameObject& walker) {
    Goal best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 here = walker.position();
    walkerAt_ = here;
    forEachVolume([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.tag == "Thief") {
            best = {&o, ahead(o), Goal::Follow};
            bestDistance = -1.0f;  // the thief comes before anything else
            return;
        }
        const engine::Collider* volume = liveVolume(o);
        if (!volume || visited_.count(&o)) return;
        const auto* entry = liveComponent<game::PlayerEntering_Car>(o);
        const bool zone = liveComponent<game::ButtonHandlerAction>(o) || liveComponent<game::MomTask>(o);
        if (!liveComponent<game::LevelTaskHandler>(o) && !(entry && entry->enableCarControls) && !zone) return;
        if (zone && inside(*volume, here)) {
            visited_.insert(&o);
            return;
        }
        const float d = glm::length(flat(volume->worldCenter() - here));
        if (d < bestDistance) {
            bestDistance = d;
            best = {&o, volume->worldCenter(), Goal::Reach};
        }
    });
    return best;
}

void Pilot::walk(engine::ThirdPersonController& walker, const Goal& goal) {
    const GameObject& body = walker.gameObject();
    const GameObject* stick = walker.joystick ? &walker.joystick->gameObject() : nullptr;
    if (!goal.object && pressLevelButton()) return;
    if (!goal.object || !stick) {
        fingers_.release(Fingers::Stick);
        doing_ = goal.object ? "walking: no joystick" : "walking: nothing to walk to";
        return;
    }
    doing_ = "walking to " + goal.object->name;
    const glm::vec2 here = flat(body.position());
    trace(here, *goal.object, goal.point);
    glm::vec2 to = waypoint(walkGrid_, here, flat(goal.point)) - here;
    if (glm::length(to) < 0.2f) to = flat(goal.point) - here;
    if (glm::length(to) < 0.2f) {
        fingers_.stick(*stick, glm::vec2(0.0f));
        return;
    }
    // The stick walks along the heading the walker took when it was pushed, as a thumb learns.
    const glm::vec2 dir = glm::normalize(to);
    glm::vec2 push(glm::dot(dir, flat(walker.walkSide())), glm::dot(dir, flat(walker.walkAhead())));
    if (glm::length(push) > 1e-3f) push = glm::normalize(push);
    fingers_.stick(*stick, push);
}

Pilot::Goal Pilot::drivingGoal(const engine::VehicleController& car, Gameplay_Script_Handler& c) {
    Goal best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 here = car.gameObject().position();
    const auto consider = [&](const GameObject& o, glm::vec3 at, Goal::Kind kind) {
        const float d = glm::length(flat(at - here));
        if (d < bestDistance) {
            bestDistance = d;
            best = {&o, at, kind};
        }
    };
    Goal park;
    float parkDistance = std::numeric_limits<float>::infinity();
    forEachVolume([&](GameObject& o) {
        const engine::Collider* volume = o.activeInHierarchy() ? liveVolume(o) : nullptr;
        if (!volume) return;
        if (auto* gangster = liveComponent<game::catch_gangster>(o)) {
            if (inChase(*gangster)) consider(o, volume->worldCenter(), Goal::Ram);
        } else if (liveComponent<game::LevelTaskHandler>(o)) {
            const float d = glm::length(flat(volume->worldCenter() - here));
            if (d < parkDistance) parkDistance = d, park = {&o, volume->worldCenter(), Goal::Park};
        } else if (liveComponent<game::ButtonHandlerAction>(o) && !visited_.count(&o)) {
            // A checkpoint to drive through: passed once the car is in it.
            if (inside(*volume, here)) visited_.insert(&o);
            else consider(o, volume->worldCenter(), Goal::Reach);
        }
    });
    // A gangster or a checkpoint first, then the zone to stay in, then the place to park.
    if (best.object) return best;
    if (auto* zone = c.Protocol_Detection_Script.get(); zone && zone->gameObject().activeInHierarchy())
        return {&zone->gameObject(), zone->gameObject().position(), Goal::Follow};
    return park;
}

void Pilot::drive(engine::VehicleController& car, Gameplay_Script_Handler& c) {
    fingers_.release(Fingers::Stick);
    if (&car.gameObject() == c.policeShootingCar.get()) useMinigun(car.gameObject(), c);
    if (pressActionButton(c)) {
        steer(car, flat(car.gameObject().position()), 0.0f);
        return;
    }
    const Goal goal = drivingGoal(car, c);
    if (!goal.object && pressLevelButton()) return steer(car, flat(car.gameObject().position()), 0.0f);
    if (!goal.object) {
        steer(car, flat(car.gameObject().position()), 0.0f);
        doing_ = "driving: nowhere to go";
        return;
    }
    const glm::vec2 here = flat(car.gameObject().position());
    const float distance = glm::length(flat(goal.point) - here);
    const bool parking = goal.kind == Goal::Park && c.imageFiller && c.imageFiller->gameObject().activeInHierarchy();
    if (parking) {
        // Creep on to the middle, so the car stands clear of what the level puts beside it.
        doing_ = "parking in " + goal.object->name;
        return steer(car, flat(goal.point), distance > 1.5f ? std::min(8.0f, distance * 2.0f) : 0.0f);
    }
    float wanted = kCruiseKmh;
    if (goal.kind == Goal::Park) wanted = std::min(kCruiseKmh, 6.0f + distance * 1.2f);
    if (goal.kind == Goal::Ram) {
        wanted = kRamKmh;
        planRunUp(car, *goal.object, goal.point);
    }
    if (goal.kind == Goal::Follow) wanted = distance > 10.0f ? kCruiseKmh : 15.0f;
    const bool backing = host_.frames() < reverseUntil_;
    doing_ = std::string(goal.kind != Goal::Ram ? "driving to " : backing ? "backing off from " : "ramming ") +
             goal.object->name;
    trace(here, *goal.object, goal.point, car.currentSpeedKmh);
    const float direct = goal.kind == Goal::Ram ? 30.0f : 12.0f;  // close enough to head straight at it
    const glm::vec2 aim = distance < direct ? flat(goal.point) : waypoint(driveGrid_, here, flat(goal.point));
    steer(car, aim, wanted);
}

// A rammed car that stands (held against something, or hit too slowly) is not hurt by a
// nudge: the car backs away for a run-up (steer() backs while reverseUntil_ holds), then
// drives at it again.
void Pilot::planRunUp(const engine::VehicleController& car, const GameObject& target, glm::vec3 at) {
    const uint64_t now = host_.frames();
    const float distance = glm::length(flat(at - car.gameObject().position()));
    const float targetSpeed =
        rammedSeen_ == &target ? glm::length(flat(at) - rammedLast_) / float(host_.fixedStep()) : kStandingMps;
    rammedSeen_ = &target;
    rammedLast_ = flat(at);
    if (now < reverseUntil_) {
        if (runningUp_ && distance > kRunUpMetres) reverseUntil_ = now;  // far enough: charge
    } else if (distance < kRammedCloseMetres && std::abs(car.currentSpeedKmh) < kRamHurtsKmh &&
               targetSpeed < kStandingMps) {
        reverseUntil_ = now + kRunUpFrames;
        runningUp_ = true;
    } else {
        runningUp_ = false;
    }
}

// Steering and pedals toward a point; a car that stands against something backs off first.
void Pilot::steer(engine::VehicleController& car, glm::vec2 aim, float wantedKmh) {
    const GameObject& body = car.gameObject();
    const glm::vec2 to = aim - flat(body.position());
    const glm::vec2 ahead = flat(engine::flatDirection(body.forward()));
    const glm::vec2 side = flat(engine::flatDirection(body.right()));
    const float angle = glm::length(to) > 0.1f ? std::atan2(glm::dot(to, side), glm::dot(to, ahead)) : 0.0f;
    const float speed = car.currentSpeedKmh;
    const uint64_t now = host_.frames();

    if (now < reverseUntil_) {
        host_.control("throttle", 0.0f);
        host_.control("brake", 1.0f);
        host_.control("steer", -std::clamp(angle / 0.4f, -1.0f, 1.0f));  // backing turns the nose the other way
        return;
    }
    if (wantedKmh > 0.0f && std::abs(speed) < 1.0f) {
        if (stuckSince_ == 0) stuckSince_ = now;
        if (now - stuckSince_ > kStuckFrames) {
            reverseUntil_ = now + kReverseFrames;
            stuckSince_ = 0;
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

// In the minigun car: the fire button held, and AUTO AIM pressed again whenever the
// cross-hair shows no enemy on the aim line, since the turrets keep the turn they were
// given while the chase goes round corners.
void Pilot::useMinigun(const GameObject& car, Gameplay_Script_Handler& c) {
    const auto* fire = c.vehicleControls ? liveInTree<game::fire_control_script>(*c.vehicleControls) : nullptr;
    if (!fire) {
        fingers_.release(Fingers::Hold);
        return;
    }
    fingers_.hold(Fingers::Hold, fire->gameObject());
    const auto* gun = liveInTree<game::MiniGunScript>(car);
    if (gun && shown(gun->redCrossHair.get())) return;
    if (const GameObject* aim = mayTap() ? buttonCalling(*c.vehicleControls, "AutoAimPressed") : nullptr) tap(*aim);
}

}  // namespace bot
