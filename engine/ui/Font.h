#pragma once
// Font: the bundled DejaVu Sans faces through SDL2_ttf, for measuring (headless too: no video
// needed) and for rendering glyph bitmaps into the atlas. Metrics are taken at one large size and
// scaled, so a layout in canvas units is the same at every window size.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

struct GlyphMetrics {
  float advance = 0.f;  // per unit of font size
  bool present = false;
};

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position to the bitmap's top-left, pixels, y up
  std::vector<uint8_t> alpha;
};

class Font {
 public:
  /// Folder holding fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf ("content" by default).
  static void SetContentDir(std::string dir);
  static const std::string& contentDir();

  /// The regular or bold face; never null. Without its file it measures with fixed widths and
  /// draws nothing, after one error line.
  static Font& Get(bool bold);
  /// Closes the faces (the next use opens them again, from the content folder then set).
  static void Shutdown();

  bool loaded() const { return font_ != nullptr; }
  /// Advance of a character per unit of font size.
  GlyphMetrics Metrics(uint32_t codepoint);
  /// Kerning between two characters per unit of font size.
  float Kerning(uint32_t left, uint32_t right);
  /// Line extent per unit of font size.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // positive, below the baseline
  float lineHeight() const { return lineHeight_; }

  /// A glyph rendered at this pixel size (an alpha bitmap); empty for blanks and unknowns.
  GlyphBitmap Render(uint32_t codepoint, int pixelSize);

  ~Font();

 private:
  Font(bool bold);
  bool bold_;
  void* font_ = nullptr;  // TTF_Font at the metrics size
  void* renderFont_ = nullptr;
  int renderSize_ = 0;
  float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.17f;
  std::vector<GlyphMetrics> ascii_;
};

}  // namespace engine::ui
