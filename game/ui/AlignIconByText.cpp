/*
 * Places the icon from a count of characters, not from measured glyph widths.
 */
#include "game/ui/AlignIconByText.h"

namespace game {

// Steps by the lead byte: a two-byte "é" adds one unit, a four-byte emoji two. A stray byte steps
// by one, so the loop still ends.
size_t AlignIconByText::Utf16Length(const std::string& s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

void AlignIconByText::SetText(const std::string& str) {
  if (auto* label = _tmp.Get()) label->SetText(str);
  if (auto* icon = _icon.Get()) {
    engine::Vector3 p = icon->localPosition();
    // With offset 10 and spacing 8, "1.5K" puts the icon at 42.
    p.x = _offsetStart + _spaceOneText * static_cast<float>(Utf16Length(str));
    icon->SetLocalPosition(p);
  }
}

void AlignIconByText::Test() {
  if (auto* label = _tmp.Get()) SetText(label->text());
}

}  // namespace game
