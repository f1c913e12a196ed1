#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

// The homework sheet with its three questions in lists. Each answer button passes a code:
// i for the right answer of question i, 3 + i for its wrong answer. Right answers count
// into the mission controller's answer count; at 3 the finishing button shows.
class HomeWorkHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(HomeWorkHandler)
    static void describe(engine::Describe<HomeWorkHandler>& d);

    std::vector<engine::Sprite> RightTexture;  // question 0 to 2
    std::vector<engine::Sprite> WrongTextures;
    std::vector<engine::Ref<engine::Button>> RightButtons;
    std::vector<engine::Ref<engine::Button>> WrongButtons;
    engine::Ref<engine::GameObject> Ok_Button;
    engine::Ref<engine::GameObject> mStudyCanvas;

    void CompareAnswer(int32_t value);
    void Complete_Pressed();

private:
    void markWrong(int32_t question);
    void markRight(int32_t question);
};

}  // namespace game
