/*
 * Turns the drill's root to the screw's own angles after the base preparation, so they override
 * any rotation set there; without a root or screw it is left alone.
 */
#include "game/play/DrillMachine.h"

#include "game/play/ModelGameDTO.h"
#include "game/play/Screw.h"

namespace game {

void DrillMachine::PrepareDoDrill(const ModelGameDTO& dTO) {
  ToolDrill::PrepareDoDrill(dTO);
  if (_root && dTO.screw) _root->SetLocalEulerAngles(dTO.screw->RotDrillMachine());
}

}  // namespace game
