#pragma once
// Label: text with rich-text tags, measured with the real font metrics (also headless) and
// drawn from a glyph atlas. Tags: <b>, <color=#RRGGBB> / <color=#RRGGBBAA>, <size=N>,
// <link="ID">...</link>, each closed by its </tag>; anything else is shown as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

enum class TextOverflow {
  Overflow,  // lines past the rectangle are drawn anyway
  Truncate,  // lines past the bottom are dropped
  Ellipsis,  // as Truncate, the last kept line ends with "..."
};

/// One glyph placed in the label's local units (relative to its pivot, y up).
struct PlacedGlyph {
  uint32_t codepoint = 0;
  float x = 0.f, baseline = 0.f;  // pen position
  float size = 0.f;               // font size of the glyph
  float advance = 0.f;
  float ascent = 0.f, descent = 0.f;  // line extent above and below the baseline (descent > 0)
  bool bold = false;
  bool hasColor = false;  // a <color> tag; otherwise the label's colour
  Color color;
  int link = -1;  // index into TextLayout::links
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<std::string> links;  // link ids in order of appearance
  float width = 0.f;               // widest line
  float height = 0.f;              // all lines
  int lineCount = 0;
};

class Label : public Graphic {
 public:
  Label();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  /// The text without its tags (what the player reads).
  std::string plainText() const;

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool on);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow o);
  /// Breaks lines at spaces to fit the width (on by default).
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  /// Off: tags are shown as plain characters.
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  /// Extra space between lines, in multiples of the font's line height (0 by default).
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  /// A rim of `width` canvas units round every glyph in `color` (its alpha times the label's), so
  /// that the text reads over any background; a width of 0 or a clear colour draws none (default).
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(Color color, float width);

  /// Width and height the text needs on one line per paragraph (no wrapping), canvas units.
  float preferredWidth() const;
  float preferredHeight() const;

  /// The id of the link under the window point (y down, as input positions), if any.
  std::optional<std::string> FindLinkAt(Vector2 screenPoint) const;

  /// The text shaped for the current rectangle; cached until something changes.
  const TextLayout& layout() const;

  void BuildMesh(UIMesh& mesh) const override;
  uint64_t meshKey() const override;

 private:
  std::string text_;
  float fontSize_ = 36.f;
  bool bold_ = false;
  TextAlignment alignment_ = TextAlignment::Center;
  TextOverflow overflow_ = TextOverflow::Overflow;
  bool wordWrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 0.f;
  Color outlineColor_{0.f, 0.f, 0.f, 0.f};
  float outlineWidth_ = 0.f;
  uint64_t version_ = 1;

  mutable TextLayout layout_;
  mutable uint64_t layoutVersion_ = 0;
  mutable Vector2 layoutSize_{-1.f, -1.f};
  mutable float preferredW_ = -1.f, preferredH_ = -1.f;
  mutable uint64_t preferredVersion_ = 0;
};

}  // namespace engine::ui
