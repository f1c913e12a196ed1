/*
 * Registers a canvas with the world's UiSystem when it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::describe(Describe<Canvas>& d) { ENGINE_FIELD(d, sortOrder); }

void Canvas::onEnable() { world().system<UiSystem>().addCanvas(*this); }

}  // namespace engine
