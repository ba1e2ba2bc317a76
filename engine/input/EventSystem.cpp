/*
 * Forwards the pointer-over-interface question to one stored callback, created empty on first use;
 * with none set, the answer is false.
 */
#include "engine/input/EventSystem.h"

namespace engine {

namespace {
EventSystem::Provider& P() {
  static EventSystem::Provider p;
  return p;
}
}  // namespace

bool EventSystem::IsPointerOverGameObject(int fingerId) { return P() ? P()(fingerId) : false; }
void EventSystem::SetProvider(Provider provider) { P() = std::move(provider); }
bool EventSystem::hasProvider() { return static_cast<bool>(P()); }

}  // namespace engine
