/*
 * Measures characters and renders their bitmaps through SDL_ttf, with one lazily made face for
 * regular and one for bold. Each face holds two handles: one fixed at the metrics size, whose
 * values are divided down to one unit of font size, and one resized to whatever pixel size Render
 * is asked for. If the first cannot be opened, measuring falls back to fixed widths and Render
 * returns empty bitmaps.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <memory>

#include "engine/platform/Log.h"

namespace engine::ui {

namespace {
constexpr int kMetricsSize = 256;  // metrics are read at this size and scaled
std::string g_contentDir = "content";
std::unique_ptr<Font> g_faces[2];
bool g_ttfInit = false;

// A failure is logged once but not remembered, so the next face constructed tries again. Shutdown
// leaves the flag set, and reopened faces skip the initialisation.
bool EnsureTtf() {
  if (g_ttfInit) return true;
  if (TTF_Init() != 0) {
    static bool reported = false;
    if (!reported) Log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    reported = true;
    return false;
  }
  g_ttfInit = true;
  return true;
}
}  // namespace

// Open faces belong to the old folder, so a real change drops them; setting the same folder again
// costs nothing.
void Font::SetContentDir(std::string dir) {
  if (dir != g_contentDir) {
    g_contentDir = std::move(dir);
    Shutdown();
  }
}

const std::string& Font::contentDir() { return g_contentDir; }

// A face that failed to open is kept too, so the file is not tried again until Shutdown.
// References returned here dangle after Shutdown or a change of folder.
Font& Font::Get(bool bold) {
  auto& f = g_faces[bold ? 1 : 0];
  if (!f) f.reset(new Font(bold));
  return *f;
}

void Font::Shutdown() {
  g_faces[0].reset();
  g_faces[1].reset();
}

Font::Font(bool bold) : bold_(bold) {
  if (!EnsureTtf()) return;
  std::string path = g_contentDir + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), kMetricsSize);
  if (!f) {
    Log::Error("fonts: cannot open " + path + " (" + TTF_GetError() + "); text is measured with fixed widths");
    return;
  }
  // Unhinted advances are not snapped to the pixel grid, so they scale evenly: 160 pixels at size
  // 256 is 0.625, or 25 units at font size 40.
  TTF_SetFontHinting(f, TTF_HINTING_NONE);
  TTF_SetFontKerning(f, 1);
  font_ = f;
  ascent_ = static_cast<float>(TTF_FontAscent(f)) / kMetricsSize;
  // SDL_ttf gives the descent as a negative number; the sign is flipped to keep descent_ positive.
  descent_ = static_cast<float>(-TTF_FontDescent(f)) / kMetricsSize;
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(f)) / kMetricsSize;
  ascii_.resize(128);
  for (uint32_t c = 0; c < 128; ++c) {
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphIsProvided32(f, c) && TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) == 0)
      ascii_[c] = {static_cast<float>(adv) / kMetricsSize, true};
  }
}

Font::~Font() {
  if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
  if (renderFont_) TTF_CloseFont(static_cast<TTF_Font*>(renderFont_));
}

GlyphMetrics Font::Metrics(uint32_t cp) {
  // Without a font every character counts as present, so text still gets a plausible width.
  if (!font_) return {cp == ' ' ? 0.32f : 0.6f, true};
  if (cp < 128 && !ascii_.empty()) return ascii_[cp];
  auto* f = static_cast<TTF_Font*>(font_);
  int minx, maxx, miny, maxy, adv;
  if (!TTF_GlyphIsProvided32(f, cp)) {
    // Shown as the font's missing-glyph box: measure it as such.
    if (TTF_GlyphMetrics32(f, 0, &minx, &maxx, &miny, &maxy, &adv) == 0)
      return {static_cast<float>(adv) / kMetricsSize, false};
    return {0.6f, false};
  }
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return {0.6f, false};
  return {static_cast<float>(adv) / kMetricsSize, true};
}

float Font::Kerning(uint32_t left, uint32_t right) {
  if (!font_) return 0.f;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(font_), left, right)) /
         kMetricsSize;
}

GlyphBitmap Font::Render(uint32_t cp, int pixelSize) {
  GlyphBitmap out;
  if (!font_ || pixelSize <= 0 || cp == ' ' || cp == '\t' || cp == 0xA0) return out;
  // Same folder as at construction, because SetContentDir destroys the faces when it changes.
  std::string path = g_contentDir + (bold_ ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
  if (!renderFont_) {
    renderFont_ = TTF_OpenFont(path.c_str(), pixelSize);
    if (!renderFont_) return out;
    TTF_SetFontHinting(static_cast<TTF_Font*>(renderFont_), TTF_HINTING_LIGHT);
    renderSize_ = pixelSize;
  } else if (renderSize_ != pixelSize) {
    TTF_SetFontSize(static_cast<TTF_Font*>(renderFont_), pixelSize);
    renderSize_ = pixelSize;
  }
  auto* f = static_cast<TTF_Font*>(renderFont_);
  int minx, maxx, miny, maxy, adv;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return out;
  // Drawn in white because only the alpha channel, the glyph's coverage, is kept.
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return out;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!conv) return out;
  // Crop to the inked pixels; the surface's origin is the pen position shifted right by any
  // negative left bearing, with the baseline at the font's ascent.
  int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
  // RGBA32 means byte order in memory on any platform, so alpha is byte 3 of each pixel. Rows are
  // stepped by pitch, which may exceed width * 4.
  auto* px = static_cast<const uint8_t*>(conv->pixels);
  for (int y = 0; y < conv->h; ++y)
    for (int x = 0; x < conv->w; ++x)
      if (px[y * conv->pitch + x * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel had ink, and the bitmap stays empty.
  if (x1 >= 0) {
    int originX = minx < 0 ? -minx : 0;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // With minx = -2 and ink from column 0, left is 0 - 2 = -2. With an ascent of 30 and ink from
    // row 8, top is 22 pixels above the baseline.
    out.left = x0 - originX;
    out.top = TTF_FontAscent(f) - y0;
    out.alpha.resize(static_cast<size_t>(out.width * out.height));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<size_t>(y * out.width + x)] = px[(y + y0) * conv->pitch + (x + x0) * 4 + 3];
  }
  SDL_FreeSurface(conv);
  return out;
}

}  // namespace engine::ui
