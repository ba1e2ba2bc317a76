#include "game/ui/UIManager.h"

#include "engine/platform/Log.h"

namespace game {

void UIManager::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  Init();
}

void UIManager::Init() {
  for (const auto& row : _panelDTOs) {
    if (_mapper.count(row.type)) {
      engine::Log::Warning(ToString(row.type) + "has been register !");
      continue;
    }
    _mapper[row.type] = row.panel;
  }
}

void UIManager::Show(TypePanelUI type, std::function<void()> callBack, float delay) {
  if (delay != 0.f) {
    StartCoroutine(IEShow(type, std::move(callBack), delay));
    return;
  }
  if (auto* panel = GetPanel<PanelBase>(type)) panel->ActiveMe(std::move(callBack));
  else engine::Log::Warning(ToString(type) + " not register");
}

void UIManager::Hide(TypePanelUI type, std::function<void()> callBack) {
  if (auto* panel = GetPanel<PanelBase>(type)) panel->DeActiveMe(std::move(callBack));
  else engine::Log::Warning(ToString(type) + "not register");
}

engine::Routine UIManager::IEShow(TypePanelUI type, std::function<void()> callBack, float delay) {
  co_await engine::WaitForSeconds(delay);
  Show(type, std::move(callBack), 0.f);
}

}  // namespace game
