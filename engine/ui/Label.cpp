/*
 * Turns a string with tags into placed glyphs, and those into quads. Parse resolves tags and bytes
 * into styled characters, Shape sets them on lines that each start at x = 0, and layout trims what
 * overflows and moves the lines to their aligned place in the rectangle. BuildMesh and FindLinkAt
 * both read that layout, so what is drawn and what can be hit agree. The setters raise version_,
 * which the layout cache, the preferred size cache and meshKey all depend on; a setter that forgot
 * to do so would leave old text on screen.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <utf8.h>

#include "engine/ui/Font.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

namespace {

// One character with its tags already resolved, so Shape needs no knowledge of tags. link is an
// index into the list of link ids, or -1 outside a link.
struct StyledChar {
  uint32_t cp;
  float size;
  bool bold;
  bool hasColor;
  Color color;
  int link;
};

// `s` is valid UTF-8 here (Parse replaced what was not).
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  // The unchecked decoder does no bounds test, so i must be on the first byte of a sequence; it
  // moves on by one to four bytes.
  const char* it = s.data() + i;
  const uint32_t cp = utf8::unchecked::next(it);
  i = static_cast<size_t>(it - s.data());
  return cp;
}

// Strips one matching pair of quotes; an unpaired quote stays. The size test stops a lone quote
// character from counting as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Names match exactly, lower case included, and c is left alone when none does.
bool NamedColor(std::string_view n, Color& c) {
  struct Entry {
    const char* name;
    Color color;
  };
  static const Entry kNames[] = {{"white", Color::white()},     {"black", Color::black()},
                                 {"red", Color::red()},         {"green", Color::green()},
                                 {"blue", Color::blue()},       {"yellow", Color::yellow()},
                                 {"orange", {1.f, 0.5f, 0.f}}, {"purple", {0.63f, 0.13f, 0.94f}}};
  for (auto& e : kNames)
    if (n == e.name) {
      c = e.color;
      return true;
    }
  return false;
}

// Splits rich text into styled characters and the link ids. Unknown or malformed tags, and
// closing tags with nothing open, stay in the text as written.
void Parse(std::string_view text, bool rich, float baseSize, bool baseBold, std::vector<StyledChar>& out,
           std::vector<std::string>& links) {
  // Malformed UTF-8 (stray bytes, overlong forms, surrogates, past U+10FFFF) reads as one U+FFFD
  // per bad sequence: no byte pattern may turn into some other glyph, a '<' or a '/'.
  std::string replaced;
  if (!utf8::is_valid(text.begin(), text.end())) {
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(replaced));
    // text now views the local string, which is why that string is declared outside this block: it
    // has to live as long as the loop below.
    text = replaced;
  }
  // The bottom entry is the label's own size and is never popped, so sizes.back() is valid
  // throughout. Colours and links have no such entry; push tests for an empty stack instead.
  std::vector<float> sizes{baseSize};
  std::vector<Color> colors;
  std::vector<int> linkStack;
  int boldDepth = 0;
  auto push = [&](uint32_t cp) {
    out.push_back({cp, sizes.back(), baseBold || boldDepth > 0, !colors.empty(),
                   colors.empty() ? Color{} : colors.back(), linkStack.empty() ? -1 : linkStack.back()});
  };
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      // A '<' that starts no known tag is pushed as a plain character and scanning resumes right
      // after it, not after the '>'. A real tag that follows a stray '<' is therefore still
      // recognised.
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
          name = tag.substr(0, eq);
          value = Unquote(tag.substr(eq + 1));
        }
        bool handled = true;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          --boldDepth;
        } else if (tag == "br") {
          push('\n');
        } else if (name == "color" && !value.empty()) {
          Color c;
          if (Color::FromHex(value, c) || NamedColor(value, c))
            colors.push_back(c);
          else
            handled = false;
        } else if (tag == "/color" && !colors.empty()) {
          colors.pop_back();
        } else if (name == "size" && !value.empty()) {
          // strtof needs a terminated string, which a view into the text does not give; unit below
          // points into this copy.
          std::string v(value);
          char* end = nullptr;
          float n = std::strtof(v.c_str(), &end);
          std::string_view unit(end);
          // A percentage is relative to the enclosing size, not the label's: at size 36, 50% gives
          // 18, and another 50% nested inside gives 9.
          const float size = unit == "%" ? sizes.back() * n / 100.f : n;
          // "inf" and "nan" read as numbers; a size past any screen would only make inf geometry.
          if (end == v.c_str() || !(size > 0.f) || !(size <= 10000.f) || (!unit.empty() && unit != "%" && unit != "px"))
            handled = false;
          else
            sizes.push_back(size);
        } else if (tag == "/size" && sizes.size() > 1) {
          sizes.pop_back();
        } else if (name == "link") {
          // Ids stay in the list after the link closes, since characters refer to them by index.
          // With nested links the inner one applies until it closes, then the outer one again.
          links.emplace_back(value);
          linkStack.push_back(static_cast<int>(links.size()) - 1);
        } else if (tag == "/link" && !linkStack.empty()) {
          linkStack.pop_back();
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    push(DecodeUtf8(text, i));
  }
}

// The range is half open: end is the index after the last glyph, and trailing blanks belong to the
// line although width leaves them out.
struct Line {
  size_t begin = 0, end = 0;  // glyph range
  float width = 0.f;
  float ascent = 0.f, descent = 0.f, height = 0.f;
};

float LineWidth(const std::vector<PlacedGlyph>& g, size_t b, size_t e) {
  // Trailing blanks do not count towards the width.
  while (e > b && (g[e - 1].codepoint == ' ' || g[e - 1].codepoint == '\t')) --e;
  return e > b ? g[e - 1].x + g[e - 1].advance - g[b].x : 0.f;
}

}  // namespace

// Shapes the text into lines at `maxWidth` (no wrapping when <= 0), glyph positions relative to
// each line's start and baseline 0; the caller aligns them.
static void Shape(const std::vector<StyledChar>& chars, float maxWidth, float baseSize, float lineSpacing,
                  std::vector<PlacedGlyph>& glyphs, std::vector<Line>& lines) {
  // Lines are filled greedily: each glyph goes at the pen, and one that would pass maxWidth closes
  // the line first. Heights come from the regular face even for bold characters, so bold text does
  // not change the line spacing.
  Font& regular = Font::Get(false);
  glyphs.clear();
  lines.clear();
  Line line;
  float pen = 0.f;
  size_t lastBreak = SIZE_MAX;  // index of the glyph after the last blank on the line
  uint32_t prev = 0;
  bool prevBold = false;
  // Closes the line at end and opens the next one there, so consecutive lines share no glyph and
  // skip none.
  auto finish = [&](size_t end) {
    line.end = end;
    line.width = LineWidth(glyphs, line.begin, end);
    lines.push_back(line);
    line = Line{};
    line.begin = end;
  };
  for (const StyledChar& c : chars) {
    // A newline leaves no glyph, just a closed line, so two in a row give an empty line between.
    // Clearing prev stops kerning from reaching across the break.
    if (c.cp == '\n') {
      finish(glyphs.size());
      pen = 0.f;
      lastBreak = SIZE_MAX;
      prev = 0;
      continue;
    }
    Font& f = Font::Get(c.bold);
    float adv = f.Metrics(c.cp).advance * c.size;
    if (c.cp == '\t') adv = Font::Get(false).Metrics(' ').advance * c.size * 4.f;
    // Kerning applies within one face; a pair that mixes regular and bold gets none.
    if (prev && prevBold == c.bold) pen += f.Kerning(prev, c.cp) * c.size;
    PlacedGlyph g;
    g.codepoint = c.cp;
    g.x = pen;
    g.size = c.size;
    g.advance = adv;
    g.ascent = regular.ascent() * c.size;
    g.descent = regular.descent() * c.size;
    g.bold = c.bold;
    g.hasColor = c.hasColor;
    g.color = c.color;
    g.link = c.link;
    bool blank = c.cp == ' ' || c.cp == '\t';
    // Blanks never start a new line but hang past the edge. The small tolerance keeps rounding
    // from wrapping text that fits exactly, and the last test lets a glyph wider than maxWidth
    // stand alone instead of leaving an empty line before it.
    if (maxWidth > 0.f && !blank && pen + adv > maxWidth + 1e-3f && glyphs.size() > line.begin) {
      // Break at the last blank, or inside a word too long for the line.
      size_t at = (lastBreak != SIZE_MAX && lastBreak > line.begin) ? lastBreak : glyphs.size();
      finish(at);
      // Moves the carried part of the word to the new line's start. With glyphs 10 wide and
      // maxWidth 45, "ab cde" breaks when d would end at 50: c goes from 30 to 0, the pen from 40
      // to 10, and d lands at 10.
      float shift = at < glyphs.size() ? glyphs[at].x : pen;
      for (size_t k = at; k < glyphs.size(); ++k) glyphs[k].x -= shift;
      pen -= shift;
      g.x = pen;
      lastBreak = SIZE_MAX;
    }
    glyphs.push_back(g);
    pen += adv;
    if (blank) lastBreak = glyphs.size();
    prev = c.cp;
    prevBold = c.bold;
  }
  // Closes the last line, so even an empty text yields one line.
  finish(glyphs.size());
  for (Line& l : lines) {
    float maxSize = 0.f;
    for (size_t k = l.begin; k < l.end; ++k) maxSize = std::max(maxSize, glyphs[k].size);
    // A line without glyphs has no size of its own; the base size gives it its height.
    if (maxSize <= 0.f) maxSize = baseSize;
    l.ascent = regular.ascent() * maxSize;
    l.descent = regular.descent() * maxSize;
    l.height = regular.lineHeight() * maxSize * (1.f + lineSpacing);
  }
}

Label::Label() { SetRaycastTarget(true); }

// version_ rises on a real change alone, so setting the same text each frame costs no new layout.
// It starts at 1 and the cached versions at 0, which makes the first query compute.
void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}
void Label::SetFontSize(float size) {
  // Zero, negative and NaN sizes all fail the comparison and become 1.
  size = size > 0.f ? size : 1.f;
  if (size != fontSize_) {
    fontSize_ = size;
    ++version_;
  }
}
void Label::SetBold(bool on) {
  if (on != bold_) {
    bold_ = on;
    ++version_;
  }
}
void Label::SetAlignment(TextAlignment a) {
  if (a != alignment_) {
    alignment_ = a;
    ++version_;
  }
}
void Label::SetOverflow(TextOverflow o) {
  if (o != overflow_) {
    overflow_ = o;
    ++version_;
  }
}
void Label::SetWordWrap(bool on) {
  if (on != wordWrap_) {
    wordWrap_ = on;
    ++version_;
  }
}
void Label::SetRichText(bool on) {
  if (on != richText_) {
    richText_ = on;
    ++version_;
  }
}
void Label::SetLineSpacing(float s) {
  if (s != lineSpacing_) {
    lineSpacing_ = s;
    ++version_;
  }
}

void Label::SetOutline(Color color, float width) {
  // A NaN width would differ from itself and raise the version on every call; here it becomes 0,
  // which draws no rim. The rim does not move glyphs, but meshKey sees a new outline through
  // version_ alone.
  if (!(width > 0.f) || !std::isfinite(width)) width = 0.f;
  if (color != outlineColor_ || width != outlineWidth_) {
    outlineColor_ = color;
    outlineWidth_ = width;
    ++version_;
  }
}

// Parses afresh on each call. A line break tag comes out as a newline, and malformed bytes as
// U+FFFD.
std::string Label::plainText() const {
  std::vector<StyledChar> chars;
  std::vector<std::string> links;
  Parse(text_, richText_, fontSize_, bold_, chars, links);
  std::string out;
  out.reserve(text_.size());
  for (auto& c : chars) utf8::unchecked::append(c.cp, std::back_inserter(out));
  return out;
}

// One pass with wrapping off fills both the width and the height. The rectangle plays no part, so
// the version is the whole cache key.
float Label::preferredWidth() const {
  if (preferredVersion_ != version_) {
    std::vector<StyledChar> chars;
    std::vector<std::string> links;
    Parse(text_, richText_, fontSize_, bold_, chars, links);
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    Shape(chars, 0.f, fontSize_, lineSpacing_, glyphs, lines);
    float w = 0.f, h = 0.f;
    for (auto& l : lines) {
      w = std::max(w, l.width);
      h += l.height;
    }
    preferredW_ = w;
    preferredH_ = h;
    preferredVersion_ = version_;
  }
  return preferredW_;
}

float Label::preferredHeight() const {
  // Called for its side effect: it refreshes preferredH_ when the version has moved on.
  preferredWidth();
  return preferredH_;
}

const TextLayout& Label::layout() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // The returned reference is to the cached member, which the next rebuild overwrites; do not hold
  // it across a change to the label.
  if (layoutVersion_ == version_ && layoutSize_ == r.size()) return layout_;
  layoutVersion_ = version_;
  layoutSize_ = r.size();

  std::vector<StyledChar> chars;
  TextLayout out;
  Parse(text_, richText_, fontSize_, bold_, chars, out.links);
  std::vector<PlacedGlyph> glyphs;
  std::vector<Line> lines;
  Shape(chars, wordWrap_ ? r.width : 0.f, fontSize_, lineSpacing_, glyphs, lines);

  if (overflow_ != TextOverflow::Overflow) {
    // Keep the lines that fit the height (always the first), and with Ellipsis end the last kept
    // line, or any line too wide when not wrapping, with "...".
    float used = 0.f;
    size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      // With a height of 100 and lines of 40, the third would reach 120, so two are kept and cut
      // becomes true. The first line stays however low the rectangle is.
      if (keep > 0 && used + lines[keep].height > r.height + 1e-3f) break;
      used += lines[keep].height;
    }
    bool cut = keep < lines.size();
    lines.resize(keep);
    if (overflow_ == TextOverflow::Ellipsis) {
      Font& f = Font::Get(false);
      for (size_t li = 0; li < lines.size(); ++li) {
        Line& l = lines[li];
        bool last = li + 1 == lines.size();
        if (!(last && cut) && l.width <= r.width + 1e-3f) continue;
        size_t e = l.end;
        float size = e > l.begin ? glyphs[e - 1].size : fontSize_;
        // Glyphs are dropped until the rest and three dots fit. Eight glyphs 10 wide, dots 5 wide
        // and a width of 60: 50 + 15 is too much, 40 + 15 fits, so four glyphs stay and the line
        // ends at 55.
        float dots = f.Metrics('.').advance * size * 3.f;
        while (e > l.begin && glyphs[e - 1].x + glyphs[e - 1].advance + dots > r.width + 1e-3f) --e;
        while (e > l.begin && glyphs[e - 1].codepoint == ' ') --e;
        float x = e > l.begin ? glyphs[e - 1].x + glyphs[e - 1].advance : 0.f;
        // The dots copy size, colour and link from the last kept glyph, so dots that follow link
        // text belong to the link too. If no glyph is kept, the line's first one serves; an empty
        // line falls back to the label's size.
        PlacedGlyph proto = e > l.begin ? glyphs[e - 1] : (l.end > l.begin ? glyphs[l.begin] : PlacedGlyph{});
        if (proto.size <= 0.f) {
          proto.size = fontSize_;
          proto.ascent = f.ascent() * fontSize_;
          proto.descent = f.descent() * fontSize_;
        }
        glyphs.erase(glyphs.begin() + static_cast<long>(e), glyphs.begin() + static_cast<long>(l.end));
        size_t removed = l.end - e;
        for (int k = 0; k < 3; ++k) {
          PlacedGlyph d = proto;
          d.codepoint = '.';
          d.advance = f.Metrics('.').advance * proto.size;
          d.x = x + d.advance * static_cast<float>(k);
          // The dots were measured in the regular face, so they are marked regular as well.
          d.bold = false;
          glyphs.insert(glyphs.begin() + static_cast<long>(e) + k, d);
        }
        l.end = e + 3;
        l.width = x + dots;
        // Later lines hold indices into the same vector and must follow the edit: four glyphs
        // removed and three dots added shift them by -1. The sum is signed because of such cases.
        long diff = 3 - static_cast<long>(removed);
        for (size_t lj = li + 1; lj < lines.size(); ++lj) {
          lines[lj].begin = static_cast<size_t>(static_cast<long>(lines[lj].begin) + diff);
          lines[lj].end = static_cast<size_t>(static_cast<long>(lines[lj].end) + diff);
        }
      }
    }
    if (!lines.empty()) glyphs.resize(lines.back().end);
  }

  float total = 0.f, widest = 0.f;
  for (auto& l : lines) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  int a = static_cast<int>(alignment_);
  // The enum runs row by row through a 3 x 3 grid: Left is 3, so column 0 and row 1; BottomRight
  // is 8, so column 2 and row 2.
  int col = a % 3, row = a / 3;
  // y points up, so the block hangs down from top: the upper edge, the centre plus half the text
  // height, or the lower edge plus all of it.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
  for (auto& l : lines) {
    float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - l.width * 0.5f : r.xMax() - l.width;
    // Half of any extra line spacing goes above the glyphs.
    float lead = (l.height - (l.ascent + l.descent)) * 0.5f;
    float baseline = top - lead - l.ascent;
    for (size_t k = l.begin; k < l.end; ++k) {
      PlacedGlyph g = glyphs[k];
      g.x += x0;
      g.baseline = baseline;
      // Glyph extents grow to the full line height: ascent 30, descent 10 and height 50 give a
      // lead of 5, so 35 above and 15 below. Neighbouring lines then meet without a gap for
      // FindLinkAt.
      g.ascent = l.ascent + lead;
      g.descent = l.descent + lead;
      out.glyphs.push_back(g);
    }
    top -= l.height;
  }
  out.width = widest;
  out.height = total;
  out.lineCount = static_cast<int>(lines.size());
  layout_ = std::move(out);
  return layout_;
}

std::optional<std::string> Label::FindLinkAt(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  if (!rt || !isActiveAndEnabled()) return std::nullopt;
  const TextLayout& l = layout();
  if (l.links.empty()) return std::nullopt;
  Vector2 p = rt->ScreenToLocal(screenPoint);
  if (std::isnan(p.x)) return std::nullopt;
  // Each glyph is tested by itself, so a link wrapped over several lines works on all of them.
  // Edges count as inside; where two boxes touch, the earlier glyph wins.
  for (const PlacedGlyph& g : l.glyphs) {
    if (g.link < 0) continue;
    if (p.x >= g.x && p.x <= g.x + g.advance && p.y >= g.baseline - g.descent && p.y <= g.baseline + g.ascent)
      return l.links[static_cast<size_t>(g.link)];
  }
  return std::nullopt;
}

void Label::BuildMesh(UIMesh& mesh) const {
  Color base = drawColor();
  Color tn = tint();
  float alpha = color().a;
  auto glyphQuad = [](const PlacedGlyph& g, Color c, float dx, float dy) {
    UIQuad q;
    q.kind = QuadKind::Glyph;
    q.rect = {g.x + dx, g.baseline + dy, g.advance, g.size};  // pen position; the renderer places the bitmap
    q.codepoint = g.codepoint;
    q.glyphSize = g.size;
    q.bold = g.bold;
    q.color = c;
    return q;
  };
  auto visible = [](const PlacedGlyph& g) { return g.codepoint != ' ' && g.codepoint != '\t'; };
  // The rim first, so the glyphs lie on it: the glyph drawn eight times about its place. Where the
  // eight copies overlap (under the glyph) they add up to the rim's alpha, so a fading label does
  // not turn dark under its own glyphs.
  const float rimAlpha = std::clamp(outlineColor_.a * alpha * tn.a, 0.f, 1.f);
  // Each copy gets 1 - (1 - A)^(1/8) for a rim alpha of A. For A = 0.5 that is about 0.083, and
  // eight layers of it blend back to 0.5.
  const Color rim{outlineColor_.r * tn.r, outlineColor_.g * tn.g, outlineColor_.b * tn.b,
                  rimAlpha >= 1.f ? 1.f : 1.f - std::pow(1.f - rimAlpha, 1.f / 8.f)};
  if (outlineWidth_ > 0.f && rim.a > 0.f) {
    // The diagonal offsets are scaled by about 1/√2, so all eight copies lie at the same distance.
    const float w = outlineWidth_, d = outlineWidth_ * 0.7071f;
    const float offsets[8][2] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
    for (const PlacedGlyph& g : layout().glyphs)
      if (visible(g))
        for (const auto& o : offsets) mesh.quads.push_back(glyphQuad(g, rim, o[0], o[1]));
  }
  for (const PlacedGlyph& g : layout().glyphs) {
    if (!visible(g)) continue;
    // A colour tag replaces the label's colour but not its fading: tag alpha 0.5 on a label at
    // alpha 0.5 gives 0.25 before the tint.
    Color c = g.hasColor ? Color{g.color.r * tn.r, g.color.g * tn.g, g.color.b * tn.b, g.color.a * alpha * tn.a} : base;
    if (c.a <= 0.f) continue;
    mesh.quads.push_back(glyphQuad(g, c, 0.f, 0.f));
  }
}

uint64_t Label::meshKey() const {
  uint64_t h = kHashSeed;
  // version_ stands for the text and all that the setters above change. Colour and rectangle size
  // can change without it, so they are hashed on their own.
  HashBytes(h, &version_, sizeof(version_));
  Color c = drawColor();
  HashBytes(h, &c, sizeof(c));
  Vector2 size = rectTransform() ? rectTransform()->rect().size() : Vector2{0.f};
  HashBytes(h, &size, sizeof(size));
  return h;
}

}  // namespace engine::ui
