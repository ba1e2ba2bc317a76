#pragma once
// ModelGame: the level's 3D product and its stages. It hides the screws and every part but the
// base, then walks through the stages one screw at a time: camera to the screw, sliding part in,
// tool onto the screw, screw armed. When the last screw is in the finished object turns (and can
// be turned by dragging) and the level is won; on a loss the shown parts fall apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "game/core/ComboDTO.h"
#include "game/play/ModelGameDTO.h"
#include "game/play/ScrewDrive.h"

namespace game {

class ToolDrillControl;
class ToolDrill;

class ModelGame : public engine::Component {
 public:
  // Authored.
  std::vector<ModelGameDTO> _objectGameStates;
  /// One per part; the first is the base.
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  engine::SpritePtr _icon;
  engine::Color _planeColor = engine::Color::white();
  engine::Color _skyColor = engine::Color::white();
  engine::Ref<engine::Transform> _posCamWin;
  engine::Ref<engine::Transform> _posCamLose;
  engine::Vector3 _offsetWithCam{1.f, 1.f, 1.f};

  // Run time.
  std::vector<engine::Ref<engine::GameObject>> _modelParts;
  std::vector<engine::Ref<engine::MeshCollider>> _meshColliders;
  std::vector<bool> _meshCollidersActive;
  engine::Ref<ToolDrillControl> _toolDrillControl;
  int _curentState = 0;
  bool _isRotate = false;
  bool _isDoneModel = false;
  engine::Vector3 _posClickOld{0.f};
  engine::Vector3 _deltaClick{0.f};

  const std::vector<ModelGameDTO>& ObjectGameStates() const { return _objectGameStates; }
  /// The authored picture, else one drawn from this product's template (null without GL).
  engine::SpritePtr Icon() const;
  void SetIcon(engine::SpritePtr icon) { _icon = std::move(icon); }
  engine::Color PlaneColor() const { return _planeColor; }
  void SetPlaneColor(engine::Color c) { _planeColor = c; }
  engine::Color SkyColor() const { return _skyColor; }
  /// World height of the underside of the assembled product, taken by `Init`: the ground plane
  /// goes there, so a product modelled around its own middle stands on it.
  float Floor() const { return _floor; }
  void SetSkyColor(engine::Color c) { _skyColor = c; }
  int CurrentState() const { return _curentState; }
  /// The drive of this attempt's screws, set by SetUp from the level's profile and the tool.
  const ScrewDrive& Drive() const { return _drive; }
  const game::ComboDTO& ComboDTO() const { return _drive.bands; }
  /// The tool the holder carries, or null.
  game::ToolDrill* ToolDrill() const;
  bool IsDoneModel() const { return _isDoneModel; }
  /// True once a loss broke the object apart.
  bool IsFallen() const { return _isFallen; }

  void Init();
  void SetUp(ToolDrillControl* toolDrillControl, int idToolDrill);
  void FallDown();
  void MoveCamSpecialPanelShow();
  void ShowFullObject();
  void MoveCamSpecialPanelClose();
  /// Called once by the current stage's screw after it was judged and its pause ended.
  void DoneState();

  void Update() override;

  // Authoring.
  /// Numbers the stages and names their screws "Screw_" + index.
  void OnValidate();
  void AddState();
  void GetPosDoneScrewAuto();
  void InitModel();
  void AutoSetRotRobotArm();
  void AutoSetRotDrillMachine();
  void LoadRotRobotArm();
  void LoadRotDrillMachine();
  void SavePrefab() {}

 private:
  void DoState();
  void PrepareForAction(const ModelGameDTO& dTO);
  void DoneModel();
  void ArmCurrent(int stage);
  float AssembledFloor() const;
  bool _isFallen = false;
  float _floor = 0.f;
  ScrewDrive _drive;
};

}  // namespace game
