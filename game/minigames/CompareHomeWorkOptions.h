#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

// One answer button of the homework sheet's second form: it compares its own value with
// the question's right value. Right answers count into the mission controller's answer
// count, shared with the other form; at 3 the finishing button becomes usable.
class CompareHomeWorkOptions : public engine::Behaviour {
public:
    ENGINE_TYPE(CompareHomeWorkOptions)
    static void describe(engine::Describe<CompareHomeWorkOptions>& d);

    int32_t value = 0;                 // this button's
    int32_t selectedValue = 0;         // the question's right value
    engine::Ref<engine::Button> btn;   // the question's right button
    engine::Ref<engine::Button> btn2;  // its wrong button
    engine::Sprite correct, wrong;
    engine::Ref<engine::GameObject> Canavs;     // the sheet
    engine::Ref<engine::GameObject> ok_button;  // with a button, not interactable at first

    void CompareClickedValues();
    void ok_btn();
};

}  // namespace game
