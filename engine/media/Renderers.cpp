/*
 * Lists the scene-file fields of the drawing components and hands a scene's sky to MediaSystem.
 */
#include "engine/media/Renderers.h"

#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("shape", &MeshRenderer::shape);
    d.field("size", &MeshRenderer::size);
    d.field("colour", &MeshRenderer::colour);
    d.field("label", &MeshRenderer::label);
    d.field("model", &MeshRenderer::model);
    d.field("material", &MeshRenderer::material);
}

void Light::describe(Describe<Light>& d) {
    d.field("lightType", &Light::lightType);
    d.field("colour", &Light::colour);
    d.field("intensity", &Light::intensity);
    d.field("range", &Light::range);
}

// Later changes to `skybox` take effect only at the next enable. Disabling does not restore the
// earlier sky, and the last component enabled wins.
void RenderSettings::onEnable() { world().system<MediaSystem>().skyMaterial = skybox; }

void RenderSettings::describe(Describe<RenderSettings>& d) { d.field("skybox", &RenderSettings::skybox); }

}  // namespace engine
