#pragma once
// Screw: one screw of a level model. Once armed it reads the primary pointer every frame: a press
// starts the drill, holding drives the screw model into its seat while it spins and shows its
// combo band, a release judges the band; holding on past the seat and the level's tolerance loses.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ComboDTO.h"
#include "game/core/Enums.h"

namespace game {

class ModelGame;
class ObjectMove;

class Screw : public engine::Component {
 public:
  // Authored.
  engine::Vector3 _rotRobotArm{0.f};
  engine::Vector3 _rotDrillMachine{0.f};
  engine::Ref<engine::Transform> _objectModel;
  /// Element 1 is the screw body.
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  engine::Vector3 _posDone{0.f};
  engine::Ref<game::ObjectMove> _objectMove;
  float _dfDis2Model = 0.2f;
  static constexpr float _lenghtRay = 0.5f;

  // Run time.
  float _speedMove = 0.f;
  float _speedRotate = 0.f;
  std::function<void()> _actionDone;
  bool _isActive = false;
  engine::Vector3 _dirMove{0.f};
  engine::Vector3 _posEffect{0.f};
  bool _isRelease = true;
  bool _isStopMove = false;
  bool _isMoveDone = false;
  float _totalDisNeedMove = 0.f;
  engine::Vector3 _scaleScrewBody{1.f};
  engine::Ref<ModelGame> _modelGame;
  ComboDTO _comboDTO;
  TypeCombo _typeCombo = TypeCombo::Bad;
  engine::Ref<engine::GameObject> _eff_Screw;
  engine::Ref<engine::GameObject> _eff_Circle_Glow;
  static constexpr float _threadsold = 0.05f;

  engine::Vector3 POS() const { return _pos; }
  void SetPOS(engine::Vector3 v) { _pos = v; }
  game::ObjectMove* ObjectMove() const { return _objectMove.Get(); }
  engine::Vector3 RotRobotArm() const { return _rotRobotArm; }
  void SetRotRobotArm(engine::Vector3 v) { _rotRobotArm = v; }
  engine::Vector3 RotDrillMachine() const { return _rotDrillMachine; }
  void SetRotDrillMachine(engine::Vector3 v) { _rotDrillMachine = v; }
  TypeCombo GetTypeCombo() const { return _typeCombo; }

  void GetPos();
  void SetUp(std::function<void()> actionDone, ModelGame* modelGame);
  void SetColorProgress(float progress);
  void PlayEffStartScrew();
  void HideEffStartScrew();
  engine::Routine IEStopMove();
  engine::Routine IECheckCombo();

  // Authoring.
  void GetAutoPosDone();
  /// Moves the screw onto the model's surface below it; false when the ray finds nothing.
  bool AutoAlignWithModel();

  void Update() override;

 private:
  void Press();
  void Hold();
  void Release();
  engine::Vector3 _pos{0.f};
};

/// The screw of the current stage when it is armed and waiting for a press, else null.
Screw* ArmedScrew();

}  // namespace game
