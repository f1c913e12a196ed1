/*
 * Registers the interface's component types by calling typeOf for each and dropping the result,
 * since only the registering matters; a new component type needs its include and its line here
 * before scene files can rely on it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void registerUiTypes() {
    typeOf<Canvas>();
    typeOf<RectTransform>();
    typeOf<Text>();
    typeOf<Image>();
    typeOf<Button>();
    typeOf<Slider>();
    typeOf<InputField>();
    typeOf<Outline>();
    typeOf<EventTrigger>();
    typeOf<Joystick>();
    typeOf<ControlButton>();
}

}  // namespace engine
