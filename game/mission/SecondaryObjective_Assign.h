#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// On a level root: the level's follow-up objective texts, in the order they come up. The
// mission controller's delayed pop-up shows entry `indexNum` and moves it on by one.
class SecondaryObjective_Assign : public engine::Behaviour {
public:
    ENGINE_TYPE(SecondaryObjective_Assign)
    static void describe(engine::Describe<SecondaryObjective_Assign>& d) {
        ENGINE_FIELD(d, objectives);
        ENGINE_FIELD(d, indexNum);
    }

    std::vector<std::string> objectives;
    int32_t indexNum = 0;
};

}  // namespace game
