#pragma once
// One slot of the tool collection: the tool's icon (full colour, silhouette, or a question mark
// for a locked mission tool), the equipped mark and the selection frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/ToolDTO.h"

namespace game {

class ToolPanel;

class UIToolItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _objSelected;
  engine::Ref<engine::GameObject> _objCurrentUse;
  engine::Ref<engine::ui::Image> _icon;
  engine::Ref<engine::GameObject> _iconInfo;
  engine::Ref<engine::GameObject> _iconQuestion;
  ToolDTO _dTO;
  bool _isUnlock = false;
  engine::Ref<engine::ui::Button> _myButton;
  bool _isRareScrew = false;
  /// The collection the slot belongs to; found up the hierarchy when not set.
  engine::Ref<ToolPanel> _panel;

  const ToolDTO& DTO() const { return _dTO; }
  bool HasTool() const { return _hasTool; }

  void Awake() override;
  void LoadUI(const ToolDTO& dTO);
  void ClickMe();

 private:
  ToolPanel* Panel();
  bool _hasTool = false;
};

}  // namespace game
