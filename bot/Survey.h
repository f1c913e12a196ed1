#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bot {

// The objects of a level the pilot looks at every frame (the volumes it may head for and the
// mini-game screens), listed by one pass over the scene and kept for a while: a level's
// objects come and go far less often than frames pass. Each frame then looks only at these,
// in scene order, and reads their state afresh.
class Survey {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    // Lists again when the last listing is `kFrames` old, or at once when `anew`.
    void refresh(engine::World& world, uint64_t frame, bool anew = false);

    // Task volumes, action zones, errands, vehicle entries, gangsters' ramming volumes and
    // the thief, active or not.
    const Objects& volumes() const { return volumes_; }
    // Objects that carry a mini-game's behaviour, shown or not.
    const Objects& screens() const { return screens_; }

    static constexpr uint64_t kFrames = 30;

private:
    Objects volumes_, screens_;
    uint64_t listed_ = 0;
    bool ever_ = false;
};

}  // namespace bot
