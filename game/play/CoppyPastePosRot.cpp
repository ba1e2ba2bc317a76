/*
 * Copies the local position and rotation into two public fields and back, leaving the scale alone.
 */
#include "game/play/CoppyPastePosRot.h"

#include "engine/core/Transform.h"

namespace game {

void CoppyPastePosRot::Coppy() {
  pos = transform()->localPosition();
  rot = transform()->localRotation();
}

void CoppyPastePosRot::Paste() {
  transform()->SetLocalPosition(pos);
  transform()->SetLocalRotation(rot);
}

}  // namespace game
