/*
 * Lists the scene-file fields of the drawing components and hands a scene's sky material to the
 * media system.
 */
#include "engine/media/Renderers.h"

#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    ENGINE_FIELD(d, shape);
    ENGINE_FIELD(d, size);
    ENGINE_FIELD(d, colour);
    ENGINE_FIELD(d, label);
    ENGINE_FIELD(d, model);
    ENGINE_FIELD(d, material);
}

void Light::describe(Describe<Light>& d) {
    ENGINE_FIELD(d, lightType);
    ENGINE_FIELD(d, colour);
    ENGINE_FIELD(d, intensity);
    ENGINE_FIELD(d, range);
}

// This replaces whatever sky was set before, so the settings enabled last win. Disabling them does
// not bring the earlier sky back.
void RenderSettings::onEnable() { world().system<MediaSystem>().skyMaterial = skybox; }

void RenderSettings::describe(Describe<RenderSettings>& d) { ENGINE_FIELD(d, skybox); }

}  // namespace engine
