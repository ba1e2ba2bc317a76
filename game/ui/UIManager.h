#pragma once
// Panel manager: the one way screens open and close, by identifier. Rebuilt with every load of the
// game scene; it references the panels and owns none of them.
#include <array>
#include <cstddef>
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
    const size_t i = Slot(type);
    return i < kPanelTypes ? dynamic_cast<T*>(_mapper[i].Get()) : nullptr;
  }
  /// Registered and its scene object active.
  bool IsPanelOn(TypePanelUI type) const;

 private:
  // Indexed by identifier: the bot asks which panels are on many times a frame, and a tree lookup
  // per question was a noticeable share of its run.
  static constexpr size_t kPanelTypes = static_cast<size_t>(EnumCount<TypePanelUI>());
  static size_t Slot(TypePanelUI type) {
    const auto i = static_cast<size_t>(static_cast<uint32_t>(type));  // an unnamed value lands past the end
    return i < kPanelTypes ? i : kPanelTypes;
  }
  std::array<engine::Ref<PanelBase>, kPanelTypes> _mapper{};
  std::array<bool, kPanelTypes> _registered{};
};

}  // namespace game
