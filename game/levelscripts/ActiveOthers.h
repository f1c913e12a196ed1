#pragma once
#include "engine/core/Component.h"

namespace game {

// Switches another object on at its own first frame, once.
class ActiveOthers : public engine::Behaviour {
public:
    ENGINE_TYPE(ActiveOthers)
    static void describe(engine::Describe<ActiveOthers>& d) { ENGINE_FIELD(d, Activeit); }

    engine::Ref<engine::GameObject> Activeit;

    void start() override;
};

}  // namespace game
