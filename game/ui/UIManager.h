#pragma once
// Panel manager: screens open and close by identifier. Stub: registration, show and hide without
// animations; the interface work completes it.
#include <functional>
#include <map>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/Singleton.h"
#include "game/ui/PanelDTO.h"

namespace game {

class UIManager : public Singleton<UIManager> {
 public:
  std::vector<PanelDTO> _panelDTOs;

  UIManager() { m_IsNeedDestroy = true; }
  void Awake() override;
  void Init();
  void Show(TypePanelUI type, std::function<void()> callBack, float delay);
  void Hide(TypePanelUI type, std::function<void()> callBack);
  template <class T>
  T* GetPanel(TypePanelUI type) {
    auto it = _mapper.find(type);
    return it == _mapper.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
  }

 private:
  engine::Routine IEShow(TypePanelUI type, std::function<void()> callBack, float delay);
  std::map<TypePanelUI, engine::Ref<PanelBase>> _mapper;
};

}  // namespace game
