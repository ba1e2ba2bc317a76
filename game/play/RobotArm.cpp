/*
 * Triggers the arm's "Open" clip and turns _root to the screw's angles, skipping whichever
 * reference is unset.
 */
#include "game/play/RobotArm.h"

#include "game/play/ModelGameDTO.h"
#include "game/play/Screw.h"

namespace game {

void RobotArm::PrepareDoDrill(const ModelGameDTO& dTO) {
  if (_animator) _animator->SetTrigger("Open");
  if (_root && dTO.screw) _root->SetLocalEulerAngles(dTO.screw->RotRobotArm());
}

}  // namespace game
