#include "engine/render/Light.h"

#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"

namespace engine {

// Every light alive, in creation order: the renderer asks for the main light every frame.
namespace {
using Live = LiveList<Light>;
}  // namespace

Light::Light() { Live::Add(this); }

Light::~Light() { Live::Remove(this); }

Light* Light::main() {
  for (Light* light : Live::all())
    if (light->isActiveAndEnabled()) return light;
  return nullptr;
}

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
