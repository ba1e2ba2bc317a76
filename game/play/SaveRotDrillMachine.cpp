/*
 * Copies this transform's local Euler angles into the Screw two parents up, then stores the same
 * angles as text in PlayerPrefs under a key ending in the screw object's instance id.
 */
#include "game/play/SaveRotDrillMachine.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/play/Screw.h"
#include "game/play/VectorText.h"

namespace game {

void SaveRotDrillMachine::SaveRot() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  Screw* screw = grand ? grand->GetComponent<Screw>() : nullptr;
  // Without a Screw at exactly that level nothing is set, stored or logged.
  if (!screw) return;
  engine::Vector3 rot = transform()->localEulerAngles();
  screw->SetRotDrillMachine(rot);
  std::string id = std::to_string(screw->gameObject()->GetInstanceID());
  std::string text = VectorText(rot);
  engine::PlayerPrefs::SetString("SaveRotDrillMachine" + id, text);
  engine::Log::Info("Save Success " + id + "-" + text);
}

}  // namespace game
