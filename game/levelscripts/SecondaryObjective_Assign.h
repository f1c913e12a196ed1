#pragma once
// PLACEHOLDER, to be replaced by the level-script helper's version: the two fields the
// mission controller's follow-up objective reads and advances.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SecondaryObjective_Assign : public engine::Behaviour {
public:
    ENGINE_TYPE(SecondaryObjective_Assign)
    static void describe(engine::Describe<SecondaryObjective_Assign>& d) {
        d.field("objectives", &SecondaryObjective_Assign::objectives);
        d.field("indexNum", &SecondaryObjective_Assign::indexNum);
    }

    std::vector<std::string> objectives;
    int32_t indexNum = 0;
};

}  // namespace game
