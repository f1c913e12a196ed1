#include "game/levelscripts/PlayerEntering_Car.h"

#include <iterator>
#include <vector>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace game {

using engine::GameObject;
using engine::Sequence;
using Mission = Gameplay_Script_Handler;
using ObjectRef = Mission::ObjectRef;

namespace {

constexpr float kTakeOverWait = 2.0f;

// What the take-over shows: CityMap is the controller's, the other two this volume's own.
enum class Shown { CityMap, Protocol, FireButton };

// What the take-over does in a level: the vehicle, the follow camera's distance and height
// (negative: left as they are), the objects hidden and those shown, in order.
struct TakeOver {
    ObjectRef Mission::*vehicle;
    float distance;
    float height;
    std::vector<ObjectRef Mission::*> hidden;
    std::vector<Shown> shown;
};

const TakeOver* takeOverFor(int32_t level) {
    using M = Mission;
    static const std::vector<ObjectRef M::*> car = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer,
                                                    &M::playerCarEnter};
    static const std::vector<ObjectRef M::*> truck = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer,
                                                      &M::playerTruckEnter};
    static const std::vector<ObjectRef M::*> minigun = {&M::thirdPersonPlayerCam, &M::thirdPersonPlayer,
                                                        &M::policeCarEnter};
    static const std::vector<ObjectRef M::*> secondWalker = {&M::thirdPersonPlayer2Cam, &M::thirdPersonPlayer2,
                                                             &M::playerCarEnter};
    static const TakeOver rows[] = {
        {&M::playerCar, 6.0f, 3.0f, car, {}},                                                 // 0: levels 1, 10
        {&M::playerFireTruck, 7.0f, 4.0f, truck, {Shown::Protocol, Shown::CityMap}},          // 1: level 2
        {&M::playerCar, -1.0f, -1.0f, car, {Shown::CityMap}},                                 // 2: 3, 4, 7, 9, 12
        {&M::policeShootingCar, -1.0f, -1.0f, minigun, {Shown::FireButton, Shown::CityMap}},  // 3: level 5
        {&M::playerCar, -1.0f, -1.0f, car, {}},                                               // 4: level 6
        {&M::policeShootingCar, -1.0f, -1.0f, minigun, {Shown::CityMap, Shown::FireButton}},  // 5: level 8
        {&M::playerCar, -1.0f, -1.0f, secondWalker, {Shown::CityMap}},                        // 6: level 13
    };
    static const int rowOfLevel[] = {-1, 0, 1, 2, 2, 3, 4, 2, 5, 2, 0, -1, 2, 6};
    if (level < 0 || level >= int32_t(std::size(rowOfLevel)) || rowOfLevel[level] < 0) return nullptr;
    return &rows[rowOfLevel[level]];
}

const ObjectRef& shownObject(const Mission& c, const PlayerEntering_Car& volume, Shown shown) {
    switch (shown) {
        case Shown::Protocol: return volume.Protocol;
        case Shown::FireButton: return volume.FireButton;
        case Shown::CityMap: break;
    }
    return c.CityMap;
}

using engine::checked::setActive;

}  // namespace

void PlayerEntering_Car::describe(engine::Describe<PlayerEntering_Car>& d) {
    ENGINE_FIELD(d, enableCarControls);
    ENGINE_FIELD(d, enableThirdPersonControl);
    ENGINE_FIELD(d, Protocol);
    ENGINE_FIELD(d, FireButton);
    ENGINE_METHOD(d, delayedEnableCarControls);
    ENGINE_METHOD(d, delayedEnableThirdPersonControls);
}

void PlayerEntering_Car::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<engine::ThirdPersonController>()) return;
    if (auto* volume = gameObject().getComponent<engine::Collider>()) volume->setEnabled(false);
    Mission* c = Mission::running(*this);
    if (!c) return;
    // The fade runs on the controller: the take-over may switch this volume off in the frame
    // the fade turns to its second half, and the overlay must clear all the same.
    c->events().fade();
    if (enableCarControls) startSequence("delayedEnableCarControls", delayedEnableCarControls());
    else if (enableThirdPersonControl)
        startSequence("delayedEnableThirdPersonControls", delayedEnableThirdPersonControls());
}

Sequence PlayerEntering_Car::delayedEnableCarControls() {
    if (Mission* c = Mission::running(*this)) setActive(c->miniMap, true);
    co_await wait(kTakeOverWait);
    Mission* c = Mission::running(*this);
    if (!c) co_return;
    takeOver(*c);
    c->loadCarControls();  // every level, also one without a vehicle to take
}

// Runs to its end even when it switches off its own volume: nothing after that waits.
void PlayerEntering_Car::takeOver(Mission& c) {
    const TakeOver* row = takeOverFor(c.selectedLevel_Prefs);
    if (!row) return;
    GameObject* vehicle = (c.*(row->vehicle)).get();
    auto* driving = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    if (!driving) {
        engine::checked::log(*this, "level " + std::to_string(c.selectedLevel_Prefs) + " has no vehicle to take");
        return;
    }
    driving->acceptDrivingInput = true;
    setActive(c.vehicleCam, true);
    if (auto* follow = c.vehicleCam ? c.vehicleCam->getComponent<engine::FollowCamera>() : nullptr) {
        follow->target = vehicle;
        if (row->distance >= 0.0f) {
            follow->distance = row->distance;
            follow->height = row->height;
        }
    } else {
        engine::checked::log(*this, "vehicleCam has no follow camera");
    }
    for (ObjectRef Mission::*hidden : row->hidden) setActive(c.*hidden, false);
    for (Shown shown : row->shown) setActive(shownObject(c, *this, shown), true);
}

Sequence PlayerEntering_Car::delayedEnableThirdPersonControls() {
    co_await wait(kTakeOverWait);
    if (Mission* c = Mission::running(*this)) c->loadThirdPersonControls();
}

}  // namespace game
