/*
 * Registers the engine's component types in one pass: media, interface and service types through
 * their own functions, physics and actor types one by one.
 */
#include "engine/host/EngineTypes.h"

#include "engine/actors/FollowCamera.h"
#include "engine/actors/PathMover.h"
#include "engine/actors/Spin.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void registerEngineTypes() {
    registerMediaTypes();
    registerUiTypes();
    registerServiceTypes();
    // The result is dropped: the call itself makes the type known, before Host::boot() builds and
    // checks the scene library.
    typeOf<BoxCollider>();
    typeOf<SphereCollider>();
    typeOf<CapsuleCollider>();
    typeOf<Rigidbody>();
    typeOf<ThirdPersonController>();
    typeOf<VehicleController>();
    typeOf<PathMover>();
    typeOf<Spin>();
    typeOf<FollowCamera>();
}

}  // namespace engine
