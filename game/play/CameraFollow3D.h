#pragma once
// Camera director. Stub: only the shadow switches the flow controller calls.
#include "game/core/Singleton.h"

namespace game {

class CameraFollow3D : public Singleton<CameraFollow3D> {
 public:
  void DisableShadown() {}
  void EnableShadown() {}
};

}  // namespace game
