/*
 * Gives each object an increasing id and a shared life record, which the destructor empties so
 * that surviving handles read as empty; storage comes from the pool, and Destroy passes non-null
 * requests to the engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object()
    : life_(std::allocate_shared<detail::Life>(PoolAllocator<detail::Life>())), id_(g_nextInstanceId++) {
  life_->object = this;
}

void* Object::operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }

void Object::operator delete(void* block, std::size_t bytes) { ObjectPool::Free(block, bytes); }

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
  if (object) Engine::RequestDestroy(object, delay);
}

}  // namespace engine
