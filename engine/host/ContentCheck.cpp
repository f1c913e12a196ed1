/*
 * Checks a content folder through a library that lives only for the call, after registering the
 * types scenes name.
 */
#include "engine/host/ContentCheck.h"

#include "engine/host/EngineTypes.h"
#include "engine/scene/SceneLibrary.h"

namespace engine {

ContentCheck checkContent(const std::string& contentDir, int neededScenes) {
    registerEngineTypes();
    const SceneLibrary library(contentDir, neededScenes);
    return {library.checkAll(), library.sceneCount()};
}

}  // namespace engine
