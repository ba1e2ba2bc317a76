/*
 * Turns pointer input into one judged screw drive. SetUp must come first: it fixes the seat,
 * direction, speed and bands and arms the screw, and Update then sends each frame to at most one
 * handler. Hold moves the model and keeps _typeCombo current, so after Release IECheckCombo only
 * reports the band last set. Seating starts IEStopMove, whose flag turns a further held frame into
 * a loss. A reported band or a loss clears _isActive, and Update then ignores the pointer until
 * SetUp runs again.
 */
#include "game/play/Screw.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/Constrains.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/UtilGame.h"
#include "game/economy/GameConfig.h"
#include "game/play/EffectController.h"
#include "game/play/ModelGame.h"
#include "game/play/ToolDrill.h"
#include "game/ui/PanelAllGame.h"
#include "game/services/HapticFeedback.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

namespace game {

using engine::Vector3;

namespace {

// Null when there are fewer than two renderers; callers then work with a body scale of 1.
engine::MeshRenderer* Body(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  return renderers.size() > 1 ? renderers[1].Get() : nullptr;
}

}  // namespace

void Screw::GetPos() { _pos = transform()->position(); }

void Screw::SetUp(std::function<void()> actionDone, ModelGame* modelGame) {
  _isActive = true;
  _actionDone = std::move(actionDone);
  _modelGame = modelGame;
  Vector3 up = transform()->up();
  // The seat is lowered in place, so the offset adds up with each call. The effects end up 0.025
  // above the _posDone that came in.
  _posDone = _posDone - up * 0.05f;
  _posEffect = _posDone + up * 0.075f;
  if (auto* body = Body(_renderers)) _scaleScrewBody = body->transform()->localScale();
  _isMoveDone = false;
  _isRelease = true;
  _isStopMove = false;
  _speedRotate = Constrains::SpeedRotateScrew;
  if (modelGame) _drive = modelGame->Drive();
  // Scaled by the body's height: with a duration of 2 and a body y of 0.5, the screw covers a
  // quarter of DisScrewMoveDone per second. The speed stays fixed while Hold shrinks the body.
  _speedMove = (Constrains::DisScrewMoveDone / _drive.duration) * _scaleScrewBody.y;
  Vector3 modelPos = _objectModel ? _objectModel->position() : transform()->position();
  _totalDisNeedMove = engine::Distance(modelPos, _posDone);
  // Needs _posDone to differ from the screw's own position, since a zero vector has no direction.
  _dirMove = glm::normalize(_posDone - transform()->position());
}

// The press frame takes the first branch, so driving starts a frame later. Once armed, Hold and
// Release wait for a press off the interface, because only Press clears _isRelease.
void Screw::Update() {
  if (!_isActive) return;
  bool overUI = UtilGame::CheckTouchUI();
  if (engine::Input::GetMouseButtonDown(0) && !overUI) Press();
  else if (engine::Input::GetMouseButton(0) && !_isRelease && !overUI) Hold();
  else if (engine::Input::GetMouseButtonUp(0) && !_isRelease && !overUI) Release();
  else if (engine::Input::GetMouseButtonUp(0) && !_isRelease) LetGoOverInterface();
}

// Lifted over a button: not a release, so the screw waits unjudged for a press away from the
// interface. No finger holds the drill meanwhile, so it falls quiet and its sparks stop; that
// press starts both again.
void Screw::LetGoOverInterface() {
  HideEffStartScrew();
  ToolDrill* tool = _modelGame ? _modelGame->ToolDrill() : nullptr;
  if (tool) tool->StopSound();
}

void Screw::Press() {
  ToolDrill* tool = _modelGame ? _modelGame->ToolDrill() : nullptr;
  if (tool) tool->PlaySound();
  PlayEffStartScrew();
  _isRelease = false;
}

// A seated screw that is still held goes on spinning and buzzing with no further travel, until
// _isStopMove is set and the next held frame ends the game.
void Screw::Hold() {
  if (_isStopMove) {
    HapticFeedback::Default();
    _isActive = false;
    HideEffStartScrew();
    GamePlayMananager::I()->GameOver(TypeGameOver::ScrewTooMuch, 0.f);
    return;
  }
  float dt = engine::Time::deltaTime();
  ToolDrill* tool = _modelGame ? _modelGame->ToolDrill() : nullptr;
  engine::Transform* model = _objectModel.Get();
  if (!model) return;
  if (_speedMove != 0.f) {
    model->Translate(_dirMove * _speedMove * dt, engine::Space::World);
    if (tool && tool->ObjectMove()) tool->ObjectMove()->SetPosition(model->position());
    // The body loses five times the distance travelled: a move of 0.02 takes a y scale of 0.8 to
    // 0.7. The clamp stops it at 0.25.
    _scaleScrewBody.y += _speedMove * dt * -5.f;
    _scaleScrewBody.y = engine::mathf::Clamp(_scaleScrewBody.y, 0.25f, 1.f);
    if (auto* body = Body(_renderers)) body->transform()->SetLocalScale(_scaleScrewBody);
  }
  model->Rotate(engine::vec3::up, _speedRotate * dt, engine::Space::Self);
  if (tool && tool->ObjectRotate()) tool->ObjectRotate()->Rotate(tool->DirRotate() * (_speedRotate * dt), engine::Space::Self);
  float d = engine::Distance(model->position(), _posDone);
  // _isMoveDone lets this run once, so there is a single tolerance countdown. The model shakes for
  // the same number of seconds that IEStopMove waits.
  if (d < _threadsold && !_isMoveDone) {
    _isMoveDone = true;
    _speedMove = 0.f;
    StartCoroutine(IEStopMove());
    if (_modelGame) {
      engine::tween::DOShakePosition(_modelGame->transform(), _drive.tolerance, Vector3(0.01f), 100, 90.f, false, true);
    }
  }
  HapticFeedback::Light();
  // The 0.05 equals _threadsold, so progress reaches 1 as the screw seats. With a total of 0.25
  // and 0.15 left, it is 0.1 / 0.2 = 0.5.
  SetColorProgress((_totalDisNeedMove - d) / (_totalDisNeedMove - 0.05f));
}

void Screw::Release() {
  _isRelease = true;
  HideEffStartScrew();
  EffectController::I()->PlayEffect(TypeEffect::Eff_Circle_Glow_End, _posEffect, transform()->eulerAngles(), 1.f);
  StartCoroutine(IECheckCombo());
  ToolDrill* tool = _modelGame ? _modelGame->ToolDrill() : nullptr;
  if (tool && tool->ObjectMove()) engine::tween::DOLocalMove(tool->ObjectMove(), tool->OffsetObjectMove(), 0.25f);
  if (tool) tool->StopSound();
}

// Upper edges belong to the lower band: with percentBad 0.25 and percentGood 0.5, progress 0.25 is
// Bad, 0.75 is Good and 0.8 is Perfect.
void Screw::SetColorProgress(float progress) {
  progress = engine::mathf::Clamp01(progress);
  TypeCombo band = TypeCombo::Perfect;
  if (progress <= _drive.bands.percentBad) band = TypeCombo::Bad;
  else if (progress <= _drive.bands.percentBad + _drive.bands.percentGood) band = TypeCombo::Good;
  // Materials are swapped only when the band changes. _typeCombo starts as Bad, so a fresh screw
  // keeps its own material until it leaves that band.
  if (band == _typeCombo) return;
  _typeCombo = band;
  const ComboConfigDTO& config = GameConfig::I()->GetComboConfig(band);
  for (auto& r : _renderers)
    if (r && config.material) r->SetSharedMaterial(config.material);
}

void Screw::PlayEffStartScrew() {
  // A press after a release over the interface plays the effects again: put the first pair back
  // in the pool rather than leave it showing for good.
  HideEffStartScrew();
  Vector3 rot = transform()->eulerAngles();
  auto* effects = EffectController::I();
  _eff_Screw = effects->PlayEffect(TypeEffect::Eff_Screw, _posEffect, rot, 0.f);
  _eff_Circle_Glow = effects->PlayEffect(TypeEffect::Eff_Circle_Glow, _posEffect, rot, 0.f);
}

void Screw::HideEffStartScrew() {
  if (auto* e = _eff_Screw.Get()) e->SetActive(false);
  if (auto* e = _eff_Circle_Glow.Get()) e->SetActive(false);
}

engine::Routine Screw::IEStopMove() {
  co_await engine::WaitForSeconds(_drive.tolerance);
  _isStopMove = true;
}

engine::Routine Screw::IECheckCombo() {
  auto* flow = GamePlayMananager::I();
  // Outside Playing nothing is reported and the screw stays armed.
  if (flow->StateGame() != TypeStateGame::Playing) co_return;
  auto* ui = UIManager::I();
  const ComboConfigDTO& config = GameConfig::I()->GetComboConfig(_typeCombo);
  if (auto* all = ui->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame))
    all->FillScrewSlider(_modelGame ? _modelGame->CurrentState() : 0, config.color);
  if (auto* hud = ui->GetPanel<PanelInGame>(TypePanelUI::PanelInGame)) hud->ShowEffectTextCombo(_typeCombo);
  flow->AddComboType(_typeCombo);
  // Disarmed before the wait, so a press during it cannot drive or judge this screw again.
  _isActive = false;
  co_await engine::WaitForSeconds(Constrains::TimeWaitScrewDone);
  if (_actionDone) _actionDone();
}

// Places the seat 0.19 times the body's y scale below the screw along its own axis: 0.095 for a
// scale of 0.5.
void Screw::GetAutoPosDone() {
  float bodyY = 1.f;
  if (auto* body = Body(_renderers)) bodyY = body->transform()->localScale().y;
  _posDone = transform()->position() - transform()->up() * 0.19f * bodyY;
}

bool Screw::AutoAlignWithModel() {
  float bodyY = 1.f;
  if (auto* body = Body(_renderers)) bodyY = body->transform()->localScale().y;
  Vector3 origin = transform()->position();
  Vector3 up = transform()->up();
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::I().Raycast(origin, -up, _lenghtRay, hit)) return false;
  // Only the model this screw belongs to counts.
  auto* model = GetComponentInParent<ModelGame>();
  if (!hit.collider || !model || !hit.collider->transform()->IsChildOf(model->transform())) return false;
  // The gap shrinks with the body: the default _dfDis2Model of 0.2 and a y scale of 0.5 leave the
  // screw 0.1 above the surface.
  transform()->SetPosition(hit.point + up * _dfDis2Model * bodyY);
  engine::Log::Info(std::to_string(hit.distance));
  return true;
}

Screw* ArmedScrew() {
  auto* flow = GamePlayMananager::Current();
  ModelGame* model = flow ? flow->ModelGame() : nullptr;
  if (!model) return nullptr;
  int i = model->CurrentState();
  const auto& stages = model->ObjectGameStates();
  // A stage index past the last stage means no screw, not an error.
  if (i < 0 || i >= static_cast<int>(stages.size())) return nullptr;
  Screw* screw = stages[static_cast<size_t>(i)].screw.Get();
  if (!screw || !screw->IsActive() || !screw->IsReleased() || !screw->gameObject()->activeInHierarchy()) return nullptr;
  return screw;
}

}  // namespace game
