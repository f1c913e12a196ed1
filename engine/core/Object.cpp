/*
 * Gives each object a unique id and a handle emptied on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextId = 1;
}

Object::Object() : handle_(std::make_shared<Handle>()), id_(nextId++) { handle_->target = this; }

Object::~Object() { handle_->target = nullptr; }

}  // namespace engine
