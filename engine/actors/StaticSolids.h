#pragma once

namespace engine {

class Collider;
class GameObject;

// The scene's fixed solids (walls, buildings, parked props): what a player finds where the
// map shows it, and what the cameras and the route keep clear of.

// The object or one above it moves by itself: a body, a walker, a vehicle or a path mover.
bool moves(const GameObject& object);
// An enabled collider in the world that is no trigger and belongs to nothing that moves.
bool staticSolid(const Collider& collider);

}  // namespace engine
