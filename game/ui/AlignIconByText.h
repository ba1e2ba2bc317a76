#pragma once
// A label that keeps an icon just after its text: the icon's local x follows the text's length.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace game {

class AlignIconByText : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _tmp;
  engine::Ref<engine::Transform> _icon;
  float _offsetStart = 0.f;
  /// Local units per character.
  float _spaceOneText = 0.f;

  void SetText(const std::string& str);
  /// Authoring: re-applies the label's current text.
  void Test();

  /// Length in 16-bit units, as the layout counts characters (a character outside the basic
  /// plane counts two).
  static size_t Utf16Length(const std::string& utf8);
};

}  // namespace game
