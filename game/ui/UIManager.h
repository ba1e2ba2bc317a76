#pragma once
// Panel manager: the one way screens open and close, by identifier. Rebuilt with every load of the
// game scene; it references the panels and owns none of them.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"
#include "game/ui/IUIManager.h"
#include "game/ui/PanelDTO.h"

namespace game {

class UIManager : public Singleton<UIManager>, public IUIManager {
 public:
  /// Authored registration list.
  std::vector<PanelDTO> _panelDTOs;

  UIManager() { m_IsNeedDestroy = true; }
  void Awake() override;
  /// Builds the table from _panelDTOs (first registration of an identifier wins).
  void Init();

  void Show(TypePanelUI type, Action callBack, float delay) override;
  void Hide(TypePanelUI type, Action callBack) override;
  engine::Routine IEShow(TypePanelUI type, Action callBack, float delay);

  /// The registered panel as a T; null when unregistered or of another class.
  template <class T>
  T* GetPanel(TypePanelUI type) const {
    auto it = _mapper.find(type);
    return it == _mapper.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
  }
  /// Registered and its scene object active.
  bool IsPanelOn(TypePanelUI type) const;

 private:
  std::map<TypePanelUI, engine::Ref<PanelBase>> _mapper;
};

}  // namespace game
