#pragma once
// ToolDrillControl: the scene's drill-tool holder. It equips the selected tool, carries it from
// screw to screw, aligns it with each one and lends it the scene's drill sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace game {

class ToolDrill;
struct ModelGameDTO;

class ToolDrillControl : public engine::Component {
 public:
  TypeToolDrill _typeToolDrill = TypeToolDrill::RobotArm;
  engine::Ref<game::ToolDrill> _toolDrill;
  engine::Ref<engine::AudioSource> _audioSource;

  game::ToolDrill* ToolDrill() const { return _toolDrill.Get(); }

  /// Takes the audio source of its object; a holder built without one gets the looping drill whine.
  void Awake() override;

  /// Equips the tool with that identifier (the previous copy goes).
  void SetUp(int id, TypeToolDrill typeToolDrill);
  /// Jumps to a local position in `time` seconds, as high as half the distance.
  void MoveToNextScrew(engine::Vector3 posMoveTo, float time);
  /// Takes the parent's axes and cancels the parent's scale.
  void ResetRotAndScale();
  void PrepareDoDrill(const ModelGameDTO& dTO);
};

}  // namespace game
