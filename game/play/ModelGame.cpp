/*
 * Takes a level's product from its hidden parts to the win or the fall. `Init` records the parts
 * and strips their bodies; `SetUp` readies the tool and the drive and starts stage 0. Each stage
 * is then a chain of callbacks: `DoState` moves the camera, `PrepareForAction` brings the tool,
 * `ArmCurrent` arms the screw, and `DoneState` goes on to the next stage or to `DoneModel`. `Init`
 * also fills three parallel lists of parts, colliders and collider states, which `FallDown` reads
 * by index, so it has to run first.
 */
#include "game/play/ModelGame.h"

#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Constrains.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/UtilGame.h"
#include "game/economy/ToolConfig.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/ObjectMove.h"
#include "game/play/ProductIcon.h"
#include "game/play/Screw.h"
#include "game/play/ToolDrill.h"
#include "game/play/ToolDrillControl.h"
#include "game/play/VectorText.h"

namespace game {

using engine::Vector3;

game::ToolDrill* ModelGame::ToolDrill() const {
  auto* holder = _toolDrillControl.Get();
  return holder ? holder->ToolDrill() : nullptr;
}

engine::SpritePtr ModelGame::Icon() const {
  if (_icon) return _icon;
  auto* go = gameObject();
  return go ? ProductIcon::Get(go->name()) : nullptr;
}

float ModelGame::AssembledFloor() const {
  Vector3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const auto& ref : _rigidbodies)
    if (engine::Rigidbody* rb = ref.Get()) engine::EncloseMeshRenderers(*rb->gameObject(), lo, hi, true);
  // `lo.y` still at its starting value means no mesh was enclosed; the object's own height then
  // stands in for the floor.
  return lo.y == std::numeric_limits<float>::max() ? transform()->position().y : lo.y;
}

void ModelGame::Init() {
  for (const ModelGameDTO& s : _objectGameStates) {
    if (Screw* screw = s.screw.Get()) {
      screw->GetPos();
      screw->gameObject()->SetActive(false);
    }
  }
  _modelParts.clear();
  _meshColliders.clear();
  _meshCollidersActive.clear();
  if (!_rigidbodies.empty() && _rigidbodies.front()) {
    // Measured while the product is still assembled: `AssembledFloor` walks `_rigidbodies`, whose
    // bodies are destroyed in the loop below, and the parts are hidden after that.
    _floor = AssembledFloor();
    for (const auto& ref : _rigidbodies) {
      engine::Rigidbody* rb = ref.Get();
      engine::GameObject* part = rb ? rb->gameObject() : nullptr;
      auto* collider = part ? part->GetComponent<engine::MeshCollider>() : nullptr;
      // A missing part still gets an entry in all three lists, so one index means the same part in
      // each.
      _modelParts.emplace_back(part);
      _meshColliders.emplace_back(collider);
      // Noted before the collider is switched off, so `FallDown` can bring it back as it was: one
      // authored as disabled stays disabled.
      _meshCollidersActive.push_back(collider && collider->enabled());
      if (collider) collider->SetEnabled(false);
      // Without its body the part stays exactly where it was authored during play.
      if (rb) engine::Object::Destroy(rb);
    }
    // Starts at 1 because part 0 is the base, which stays in view.
    for (size_t i = 1; i < _modelParts.size(); ++i)
      if (auto* part = _modelParts[i].Get()) part->SetActive(false);
  } else {
    engine::Log::Error("ModelGame " + gameObject()->name() + ": no base part; nothing is hidden and nothing can fall");
  }
  if (auto* win = _posCamWin.Get())
    CameraFollow3D::I()->MoveCamFirstNew(win->position(), transform()->position(), 1.f);
}

void ModelGame::SetUp(ToolDrillControl* toolDrillControl, int idToolDrill) {
  CameraFollow3D::I()->KillTween();
  _toolDrillControl = toolDrillControl;
  _curentState = 0;
  _isRotate = false;
  _isDoneModel = false;
  auto* tools = ToolConfig::I();
  if (toolDrillControl) {
    // A holder hidden by an earlier attempt's end comes back for the new one.
    toolDrillControl->gameObject()->SetActive(true);
    const ToolDTO* selected = tools->GetToolByID(DataManager::I()->GameData().toolSelected);
    toolDrillControl->SetUp(idToolDrill, selected ? selected->_typeDrill : TypeToolDrill::RobotArm);
  }
  // Every sliding part is moved to its start and hidden before the first stage runs, since
  // `DoAction` slides it to the place that this call stores.
  for (const ModelGameDTO& s : _objectGameStates)
    if (Screw* screw = s.screw.Get())
      if (ObjectMove* move = screw->ObjectMove()) move->SetUp();

  const ToolDTO* tool = tools->GetToolByID(idToolDrill);
  // An unknown tool adds nothing to the level's own profile.
  _drive = ScrewDrive::Make(GamePlayMananager::I()->LevelDifficult(), tool ? tool->_percentPerfectPlus : 0);
  // `DoState` indexes the list without a check, so an empty one has to stop here.
  if (_objectGameStates.empty()) {
    engine::Log::Error("ModelGame " + gameObject()->name() + ": no stage");
    return;
  }
  DoState();
}

void ModelGame::DoState() {
  const ModelGameDTO& s = _objectGameStates[static_cast<size_t>(_curentState)];
  Screw* screw = s.screw.Get();
  if (!screw) return;
  auto* camera = CameraFollow3D::I();
  camera->DoZoomOutIn();
  engine::Transform* st = screw->transform();
  Vector3 pos = screw->POS();
  // The offset is taken along the screw's own axes, with y and z swapped: (1, 2, 3) gives a point
  // 3 up, 2 forward and 1 to the left of the screw.
  Vector3 c = pos + st->up() * _offsetWithCam.z - st->right() * _offsetWithCam.x + st->forward() * _offsetWithCam.y;
  // The callbacks below may come after this object is gone, so they hold a `Ref` and test it. They
  // carry the stage number as it is now instead of reading `_curentState` later.
  engine::Ref<ModelGame> self(this);
  int stage = _curentState;
  // Without a sliding part the tool sets out while the camera is still moving. With one, the tool
  // and the part wait for the camera, and the screw is armed only when the slide ends.
  if (!screw->ObjectMove()) {
    PrepareForAction(s);
    camera->LookPos(c, pos, Constrains::TimeMoveCam, [self, stage] {
      if (auto* m = self.Get()) m->ArmCurrent(stage);
    });
  } else {
    camera->LookPos(c, pos, Constrains::TimeMoveCam, [self, stage] {
      ModelGame* m = self.Get();
      if (!m || stage >= static_cast<int>(m->_objectGameStates.size())) return;
      const ModelGameDTO& dto = m->_objectGameStates[static_cast<size_t>(stage)];
      Screw* sc = dto.screw.Get();
      if (!sc) return;
      m->PrepareForAction(dto);
      if (ObjectMove* move = sc->ObjectMove())
        move->DoAction([self, stage] {
          if (auto* mm = self.Get()) mm->ArmCurrent(stage);
        }, Constrains::TimeMoveObjectMove);
    });
  }
}

void ModelGame::ArmCurrent(int stage) {
  if (stage >= static_cast<int>(_objectGameStates.size())) return;
  Screw* screw = _objectGameStates[static_cast<size_t>(stage)].screw.Get();
  if (!screw) return;
  engine::Ref<ModelGame> self(this);
  // Closes the loop: the screw reports back through `DoneState`, which starts the next stage.
  screw->SetUp([self] {
    if (auto* m = self.Get()) m->DoneState();
  }, this);
}

void ModelGame::PrepareForAction(const ModelGameDTO& dTO) {
  Screw* screw = dTO.screw.Get();
  if (!screw) return;
  screw->gameObject()->SetActive(true);
  ToolDrillControl* holder = _toolDrillControl.Get();
  if (!holder) return;
  // The holder hangs under the screw for this stage; `DoneState` puts it back under the model
  // before the next one.
  holder->transform()->SetParent(screw->transform(), true);
  holder->MoveToNextScrew({0.f, 0.05f, 0.f}, Constrains::TimeMoveTuvit);
  holder->PrepareDoDrill(dTO);
}

void ModelGame::DoneState() {
  // With three stages the index goes to 1, then 2, then 3, which is no longer below the size, so
  // `DoneModel` runs.
  _curentState += 1;
  if (auto* holder = _toolDrillControl.Get()) holder->transform()->SetParent(transform(), true);
  if (_curentState < static_cast<int>(_objectGameStates.size())) DoState();
  else DoneModel();
}

void ModelGame::DoneModel() {
  // Keeps a later `FallDown` from breaking up the finished product, while `_isRotate` lets
  // `Update` start turning it.
  _isDoneModel = true;
  _isRotate = true;
  if (auto* holder = _toolDrillControl.Get()) holder->gameObject()->SetActive(false);
  // The win is reported from the camera move's callback, not at once.
  CameraFollow3D::I()->DoWinLoseNew(_posCamWin.Get(), transform()->position(), 1.f,
                                    [] { GamePlayMananager::I()->GameWin(); });
}

void ModelGame::Update() {
  if (!_isRotate) return;
  float dt = engine::Time::deltaTime();
  engine::Vector2 mouse = engine::Input::mousePosition();
  Vector3 pointer(mouse.x, mouse.y, 0.f);
  // Taking the press point as the old position makes the first delta zero, so the product does not
  // jump when a drag begins.
  if (engine::Input::GetMouseButtonDown(0)) _posClickOld = pointer;
  if (engine::Input::GetMouseButton(0)) {
    _deltaClick = pointer - _posClickOld;
    _posClickOld = pointer;
    Vector3 e = transform()->localEulerAngles();
    e.y += _deltaClick.x * dt * -Constrains::SpeedRotateObjectByHand;
    transform()->SetLocalEulerAngles(e);
  } else {
    // The product turns by itself only while the button is up.
    transform()->Rotate(engine::vec3::up, Constrains::SpeedRotateModel * dt, engine::Space::Self);
  }
}

void ModelGame::FallDown() {
  if (auto* holder = _toolDrillControl.Get()) holder->gameObject()->SetActive(false);
  CameraFollow3D::I()->DoWinLoseNew(_posCamLose.Get(), transform()->position(), 1.f);
  for (const ModelGameDTO& s : _objectGameStates)
    if (Screw* screw = s.screw.Get()) screw->gameObject()->SetActive(false);
  // A finished product stays in one piece and `_isFallen` stays false, though the tool and screws
  // are already hidden and the camera is on its way.
  if (_isDoneModel) return;
  for (size_t i = 0; i < _modelParts.size(); ++i) {
    engine::GameObject* part = _modelParts[i].Get();
    // Parts still hidden belong to no finished view of the product, so they get no body and stay
    // hidden.
    if (!part || !part->activeSelf()) continue;
    if (auto* collider = _meshColliders[i].Get()) collider->SetEnabled(_meshCollidersActive[i]);
    // `Init` destroyed the authored body, so the part falls with a new one that has default
    // settings.
    part->AddComponent<engine::Rigidbody>();
  }
  _isFallen = true;
}

void ModelGame::MoveCamSpecialPanelShow() {
  // Aims 1.25 above the product's origin while the panel is up; `MoveCamSpecialPanelClose` aims at
  // the origin again.
  if (auto* win = _posCamWin.Get())
    CameraFollow3D::I()->MoveCamFirstNew(win->position(), transform()->position() + Vector3(0.f, 1.25f, 0.f), 1.f);
}

void ModelGame::ShowFullObject() {
  for (const auto& part : _modelParts)
    if (auto* p = part.Get()) p->SetActive(true);
}

void ModelGame::MoveCamSpecialPanelClose() {
  if (auto* win = _posCamWin.Get()) CameraFollow3D::I()->MoveCamFirstNew(win->position(), transform()->position(), 1.f);
}

// ---- authoring ----

void ModelGame::OnValidate() {
  for (size_t i = 0; i < _objectGameStates.size(); ++i) {
    ModelGameDTO& s = _objectGameStates[i];
    s.id = static_cast<int>(i);
    s.name = std::to_string(i);
    if (Screw* screw = s.screw.Get()) screw->gameObject()->SetName("Screw_" + std::to_string(i));
  }
}

void ModelGame::AddState() { _objectGameStates.emplace_back(); }

void ModelGame::GetPosDoneScrewAuto() {
  for (const ModelGameDTO& s : _objectGameStates)
    if (Screw* screw = s.screw.Get()) screw->GetAutoPosDone();
}

void ModelGame::InitModel() {
  for (const auto& ref : _rigidbodies) {
    engine::Rigidbody* rb = ref.Get();
    if (!rb) continue;
    // Kinematic bodies are not pulled down by gravity, so the parts hold their places until `Init`
    // removes the bodies.
    rb->SetIsKinematic(true);
    if (auto* collider = rb->GetComponent<engine::MeshCollider>()) collider->SetConvex(true);
  }
}

namespace {
// Euler angles of a screw's local rotation, the way the authoring rules read them.
void ScrewAngles(const Screw& screw, float& ex, float& ez) {
  Vector3 e = screw.transform()->localEulerAngles();
  ex = e.x;
  ez = e.z;
}
}  // namespace

void ModelGame::AutoSetRotRobotArm() {
  for (const ModelGameDTO& s : _objectGameStates) {
    Screw* screw = s.screw.Get();
    if (!screw) continue;
    float ex, ez;
    ScrewAngles(*screw, ex, ez);
    // An x angle of 90 gives 90, while 270 gives -90. An x of exactly 0 also gives -90, unless z
    // is 0 too: the next line then sets 0.
    float y = (ex > 0.f && ex < 180.f) ? 90.f : -90.f;
    if (ex == 0.f && ez == 0.f) y = 0.f;
    screw->SetRotRobotArm({0.f, y, 0.f});
  }
}

void ModelGame::AutoSetRotDrillMachine() {
  for (const ModelGameDTO& s : _objectGameStates) {
    Screw* screw = s.screw.Get();
    if (!screw) continue;
    float ex, ez;
    ScrewAngles(*screw, ex, ez);
    // An x angle of 90 gives 180; 0 and 270 both give 0, so an unrotated screw needs no case of
    // its own here.
    float y = (ex > 0.f && ex < 180.f) ? 180.f : 0.f;
    screw->SetRotDrillMachine({0.f, y, 0.f});
  }
}

namespace {
// Empty or unreadable text gives zero, which the callers take as nothing stored and leave the
// screw's rotation alone. A stored zero rotation is therefore not applied either.
Vector3 StoredRotation(const std::string& key) {
  std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return Vector3(0.f);
  try {
    return UtilGame::StringToVector3(text);
  } catch (const std::exception&) {
    return Vector3(0.f);
  }
}
}  // namespace

void ModelGame::LoadRotRobotArm() {
  for (const ModelGameDTO& s : _objectGameStates) {
    Screw* screw = s.screw.Get();
    if (!screw) continue;
    std::string id = std::to_string(screw->gameObject()->GetInstanceID());
    Vector3 v = StoredRotation("SaveRotRobotArm" + id);
    if (v != Vector3(0.f)) screw->SetRotRobotArm(v);
    engine::Log::Info("Load Pos Arm :" + id + "-" + VectorText(v));
  }
}

void ModelGame::LoadRotDrillMachine() {
  for (const ModelGameDTO& s : _objectGameStates) {
    Screw* screw = s.screw.Get();
    if (!screw) continue;
    std::string id = std::to_string(screw->gameObject()->GetInstanceID());
    // The key prefix differs from the robot arm's, so one screw can keep a rotation for each tool.
    Vector3 v = StoredRotation("SaveRotDrillMachine" + id);
    if (v != Vector3(0.f)) screw->SetRotDrillMachine(v);
    engine::Log::Info("Load Drill Machine :" + id + "-" + VectorText(v));
  }
}

}  // namespace game
