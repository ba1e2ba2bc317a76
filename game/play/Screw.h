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
#include "game/core/Enums.h"
#include "game/play/ScrewDrive.h"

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
  static constexpr float _threadsold = 0.05f;

  engine::Vector3 POS() const { return _pos; }
  void SetPOS(engine::Vector3 v) { _pos = v; }
  game::ObjectMove* ObjectMove() const { return _objectMove.Get(); }
  engine::Vector3 RotRobotArm() const { return _rotRobotArm; }
  void SetRotRobotArm(engine::Vector3 v) { _rotRobotArm = v; }
  engine::Vector3 RotDrillMachine() const { return _rotDrillMachine; }
  void SetRotDrillMachine(engine::Vector3 v) { _rotDrillMachine = v; }
  TypeCombo GetTypeCombo() const { return _typeCombo; }
  /// Armed and not yet judged (or lost).
  bool IsActive() const { return _isActive; }
  /// No press under way.
  bool IsReleased() const { return _isRelease; }
  /// The head has reached its seat.
  bool IsSeated() const { return _isMoveDone; }
  /// Held past the seat for longer than the tolerance: the next held frame loses.
  bool IsOverDriven() const { return _isStopMove; }
  /// World units per second the screw moves while driven (0 once seated).
  float SpeedMove() const { return _speedMove; }
  /// The drive it was armed with (its model's).
  const ScrewDrive& Drive() const { return _drive; }
  void SetDrive(const ScrewDrive& drive) { _drive = drive; }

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
  void LetGoOverInterface();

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
  ScrewDrive _drive;
  TypeCombo _typeCombo = TypeCombo::Bad;
  engine::Ref<engine::GameObject> _eff_Screw;
  engine::Ref<engine::GameObject> _eff_Circle_Glow;
  engine::Vector3 _pos{0.f};
};

/// The screw of the current stage when it is armed and waiting for a press, else null.
Screw* ArmedScrew();

}  // namespace game
