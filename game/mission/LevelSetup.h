#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "game/mission/MissionFields.h"

namespace game {

// The level roots and their marks: the chosen level's root switched on and its start placed
// (the walker, the car, the mini-map), and the roots' children that rows switch on later.
class LevelSetup {
public:
    // The children of a level root that the controller uses (content/LEVELS.md); the last
    // one is the level-complete trigger.
    static constexpr size_t kVehicleMark = 0;
    static constexpr size_t kWalkerMark = 1;

    // `owner` names the set-up in the log; `totalLevels` is filled here.
    LevelSetup(const engine::Component& owner, MissionFields& fields) : owner_(owner), f_(fields) {}
    // Bound to one controller's fields.
    LevelSetup(const LevelSetup&) = delete;
    LevelSetup& operator=(const LevelSetup&) = delete;

    // totalLevels from the children of totalLevels_Parent.
    void collectRoots();
    // Level `number`'s root on and its start placed.
    void load(int32_t number);
    // The selected level's root, or null (logged) when the number misses totalLevels.
    engine::GameObject* currentRoot() const;
    // `object` to mark `child` of level `number`'s root (which need not be the selected one).
    void placeAt(engine::GameObject* object, size_t child, int32_t number) const;
    // Child `child` of the selected level's root on.
    void activateChild(size_t child) const;
    void acceptDrivingInput(engine::GameObject* vehicle) const;

private:
    engine::GameObject* root(int32_t number) const;
    void place(int32_t number);
    void seatInCar(int32_t number);

    const engine::Component& owner_;
    MissionFields& f_;
};

}  // namespace game
