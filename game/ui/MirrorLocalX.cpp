/*
 * Copies the source's local x, negated: a source at 30 gives -30.
 */
#include "game/ui/MirrorLocalX.h"

namespace game {

void MirrorLocalX::LateUpdate() {
  auto* source = _source.Get();
  if (!source) return;
  engine::Vector3 p = transform()->localPosition();
  p.x = -source->localPosition().x;
  transform()->SetLocalPosition(p);
}

}  // namespace game
