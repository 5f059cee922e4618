/*
 * Gives every object, copies included, a new id and its own liveness flag, which the destructor
 * clears for remaining WeakRefs.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}
Object::Object(const Object& other) : name_(other.name_), id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}
Object::~Object() { *alive_ = false; }

}  // namespace Engine
