#include "engine/render/Light.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Light* Light::main() {
  // The class is final: its exact type tells a light without a dynamic_cast of every component.
  for (Component* c : Engine::registry())
    if (c && typeid(*c) == typeid(Light) && c->isActiveAndEnabled()) return static_cast<Light*>(c);
  return nullptr;
}

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
