#include "game/play/ToolDrillControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/PrefabLibrary.h"
#include "game/economy/ToolConfig.h"
#include "game/play/ToolDrill.h"

namespace game {

void ToolDrillControl::Awake() {
  if (_audioSource) return;
  _audioSource = GetComponent<engine::AudioSource>();
  if (!_audioSource) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::DrillWhine());
    source->SetLoop(true);
    _audioSource = source;
  }
}

void ToolDrillControl::SetUp(int id, TypeToolDrill typeToolDrill) {
  _typeToolDrill = typeToolDrill;
  // A drive cut short by a replay (a second finger on the replay button) never released its
  // screw, so nothing faded the whine out: every attempt starts silent.
  if (auto* source = _audioSource.Get()) source->Stop();
  if (auto* old = _toolDrill.Get()) {
    // Gone from view at once; freed at the end of the frame.
    old->gameObject()->SetActive(false);
    engine::Object::Destroy(old->gameObject());
  }
  _toolDrill.Reset();
  const ToolDTO* dto = ToolConfig::I()->GetToolByID(id);
  if (!dto) return;
  auto prefab = PrefabLibrary::Find(dto->_toolDrill);
  if (!prefab) {
    engine::Log::Error("No tool rig named \"" + dto->_toolDrill + "\"");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(prefab, transform());
  if (!copy) return;
  _toolDrill = copy->GetComponent<game::ToolDrill>();
  if (auto* tool = _toolDrill.Get()) {
    copy->transform()->SetLocalPosition(engine::vec3::zero);
    copy->transform()->SetLocalRotation(engine::quat::identity);
    tool->SetAudioSource(_audioSource.Get());
    tool->SetUp();
  } else {
    engine::Log::Error("The tool rig \"" + dto->_toolDrill + "\" has no ToolDrill");
  }
}

void ToolDrillControl::MoveToNextScrew(engine::Vector3 posMoveTo, float time) {
  float height = engine::Distance(transform()->localPosition(), posMoveTo) * 0.5f;
  engine::tween::DOLocalJump(transform(), posMoveTo, height, 1, time);
}

void ToolDrillControl::ResetRotAndScale() {
  transform()->SetLocalRotation(engine::quat::identity);
  engine::Vector3 s = engine::vec3::one;
  if (engine::Transform* parent = transform()->parent()) s = parent->localScale();
  // A parent squashed flat on an axis has no inverse there: keep that axis at 1.
  auto inv = [](float v) { return v != 0.f ? 1.f / v : 1.f; };
  transform()->SetLocalScale({inv(s.x), inv(s.y), inv(s.z)});
}

void ToolDrillControl::PrepareDoDrill(const ModelGameDTO& dTO) {
  ResetRotAndScale();
  if (auto* tool = _toolDrill.Get()) tool->PrepareDoDrill(dTO);
}

}  // namespace game
