/*
 * Tells fixed colliders from moving ones by searching an object and its parents for a component
 * that moves it.
 */
#include "engine/actors/StaticSolids.h"

#include "engine/actors/PathMover.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool moves(const GameObject& object) {
    // Having the component is enough: a paused PathMover still counts as moving.
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<VehicleController>() || o->getComponent<ThirdPersonController>() ||
            o->getComponent<Rigidbody>() || o->getComponent<PathMover>())
            return true;
    return false;
}

bool staticSolid(const Collider& collider) {
    // The parent walk comes last, so triggers and disabled colliders skip it.
    return !collider.isTrigger && collider.isActiveAndEnabled() && !moves(collider.gameObject());
}

}  // namespace engine
