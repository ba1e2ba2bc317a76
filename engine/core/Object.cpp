#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextInstanceId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
  if (object) Engine::RequestDestroy(object, delay);
}

}  // namespace engine
