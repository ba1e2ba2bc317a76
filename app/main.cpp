// Placeholder entry point until the backends land.
#include "engine/core/Engine.h"

int main() {
  for (int i = 0; i < 60; ++i) engine::Engine::Tick(1.f / 60.f);
  return 0;
}
