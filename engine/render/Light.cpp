#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Light* Light::main() {
  for (Component* c : Engine::registry())
    if (auto* l = dynamic_cast<Light*>(c); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
