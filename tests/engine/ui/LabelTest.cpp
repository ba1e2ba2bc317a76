/*
 * Checks what a label makes of its text: the plain string, the placed glyphs, the links and the
 * quads it draws. Most checks read the layout, whose glyph positions are relative to the label's
 * own box with the origin at its centre and y pointing up. Changing a property such as size,
 * alignment or rich text must show in the next query, with no Step between. Expected widths come
 * from the font's own advances, so the tests need the real font files loaded.
 */
#include "engine/ui/Label.h"

#include <cmath>
#include <limits>

#include "engine/ui/UIMesh.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class LabelTest : public UIFixture {
 protected:
  // Every label of a test sits at the centre of one shared canvas, so a 300 wide box spans x from
  // -150 to 150 in its own coordinates.
  Label* MakeLabel(const std::string& text, Vector2 size = {600, 200}, float fontSize = 40.f) {
    if (!canvas) canvas = Canvas::Create("Canvas");
    Label* l = Box("Label", canvas->transform(), size)->gameObject()->AddComponent<Label>();
    l->SetFontSize(fontSize);
    l->SetText(text);
    return l;
  }
  Canvas* canvas = nullptr;
};

TEST_F(LabelTest, MeasuresWithTheRealFontMetrics) {
  // Without the regular and the bold font the widths below would mean nothing, so the test stops
  // here.
  ASSERT_TRUE(Font::Get(false).loaded());
  ASSERT_TRUE(Font::Get(true).loaded());
  Label* l = MakeLabel("Hello", {600, 200}, 100.f);
  // DejaVu Sans advances (units per em): H 1573, e 1260, l 569, o 1253 of 2048.
  float expected = 100.f * (1573 + 1260 + 569 + 569 + 1253) / 2048.f;
  // The advances add up to 5224 units, and 100 * 5224 / 2048 is about 255.1.
  EXPECT_NEAR(l->preferredWidth(), expected, 1.f);
  EXPECT_GT(l->preferredHeight(), 100.f);
  EXPECT_LT(l->preferredHeight(), 130.f);

  float w = l->preferredWidth();
  l->SetFontSize(50.f);
  // Width scales with font size: about 255.1 at size 100 becomes about 127.5 at 50.
  EXPECT_NEAR(l->preferredWidth(), w * 0.5f, 0.5f);
  l->SetBold(true);
  EXPECT_GT(l->preferredWidth(), w * 0.5f + 2.f);

  Label* narrow = MakeLabel("iiii");
  Label* wide = MakeLabel("WWWW");
  EXPECT_GT(wide->preferredWidth(), 2.f * narrow->preferredWidth());
  // Tags take no room.
  Label* tagged = MakeLabel("<color=#FF0000>WW</color>WW");
  EXPECT_NEAR(tagged->preferredWidth(), wide->preferredWidth(), 1e-3f);
}

TEST_F(LabelTest, RichTextTagsAreStrippedAndStyleTheirRun) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"<b>$</b>1.5K", "$1.5K"},
      {"<color=#00FF00>+25</color> / min", "+25 / min"},
      {"<color=#FF000080>half</color>", "half"},
      {"<size=60>Big</size> small", "Big small"},
      {"Read the <link=\"https://example.org/p\">policy</link>.", "Read the policy."},
      {"a < b and <i>c</i>", "a < b and <i>c</i>"},  // not tags of ours: shown as written
      {"</b>stray", "</b>stray"},
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"<size=inf>x<size=nan>y<size=1e30>z<size=1e9%>w", "<size=inf>x<size=nan>y<size=1e30>z<size=1e9%>w"},
      {"line<br>break", "line\nbreak"},
  };
  // A tag that isn't known, has no opening partner or carries an unusable value stays in the text
  // as written; that covers sizes that parse to infinity, NaN or something huge.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MakeLabel(c.text)->plainText(), c.plain);
  }

  Label* l = MakeLabel("<b>A</b>B<color=#FF000080>C</color><size=80>D</size>");
  const TextLayout& t = l->layout();
  // Only A, B, C and D become glyphs, in that order, so the indices below pick the run of each
  // tag.
  ASSERT_EQ(t.glyphs.size(), 4u);
  EXPECT_TRUE(t.glyphs[0].bold);
  EXPECT_FALSE(t.glyphs[1].bold);
  EXPECT_TRUE(t.glyphs[2].hasColor);
  // The last two hex digits are the alpha: 80 is 128, or about 0.502 of 255.
  EXPECT_FLOAT_EQ(t.glyphs[2].color.a, 128.f / 255.f);
  EXPECT_FLOAT_EQ(t.glyphs[3].size, 80.f);
  // B lies outside the size tag and keeps the label's own 40.
  EXPECT_FLOAT_EQ(t.glyphs[1].size, 40.f);

  l->SetRichText(false);
  EXPECT_EQ(l->plainText(), "<b>A</b>B<color=#FF000080>C</color><size=80>D</size>");
}

// A bad byte sequence becomes one U+FFFD, never the character an overlong form or a lenient
// decoder would make of it (an overlong '<' must not open a tag, an overlong '/' must not close one).
TEST_F(LabelTest, MalformedUtf8IsDrawnAsReplacementCharacters) {
  constexpr uint32_t R = 0xFFFD;
  struct Case {
    const char* what;
    std::string text;
    std::vector<uint32_t> drawn;
  };
  // The literals are split before each b because b is a hex digit and would otherwise be read as
  // part of the escape. One malformed sequence gives one R, as with the three bytes of the
  // overlong slash, while stray continuation bytes give one each.
  const Case cases[] = {
      {"overlong slash", "a\xC0\xAF" "b", {'a', R, 'b'}},
      {"overlong three-byte slash", "a\xE0\x80\xAF" "b", {'a', R, 'b'}},
      {"overlong '<' before a tag", "\xC0\xBC" "b>x", {R, 'b', '>', 'x'}},
      {"surrogate", "a\xED\xA0\x80" "b", {'a', R, 'b'}},
      {"past U+10FFFF", "a\xF4\x90\x80\x80" "b", {'a', R, 'b'}},
      {"lone continuation bytes", "a\x80\x80" "b", {'a', R, R, 'b'}},
      {"cut short before ASCII", "a\xE2\x82" "b", {'a', R, 'b'}},
      {"cut short at the end", "a\xE2\x82", {'a', R}},
      {"invalid lead", "a\xFF" "b", {'a', R, 'b'}},
      {"valid text is kept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA7", {0xE9, 0x20AC, 0x1F527}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Label* l = MakeLabel(c.text);
    std::vector<uint32_t> drawn;
    // Compares the code points that reach the layout, which doesn't depend on how the font draws
    // them.
    for (const PlacedGlyph& g : l->layout().glyphs) drawn.push_back(g.codepoint);
    EXPECT_EQ(drawn, c.drawn);
  }
  // Rich text around a bad sequence still styles its run; the plain text carries the U+FFFD.
  Label* l = MakeLabel("<b>\xC0\xAF</b>");
  ASSERT_EQ(l->layout().glyphs.size(), 1u);
  EXPECT_EQ(l->layout().glyphs[0].codepoint, R);
  EXPECT_TRUE(l->layout().glyphs[0].bold);
  // These three bytes are U+FFFD encoded as UTF-8.
  EXPECT_EQ(l->plainText(), "\xEF\xBF\xBD");
}

TEST_F(LabelTest, FindsTheLinkUnderAScreenPoint) {
  Label* l = MakeLabel("Read <link=\"privacy\">policy</link> or <link=terms>terms</link>", {1000, 100});
  l->SetAlignment(TextAlignment::Left);
  Step();
  const TextLayout& t = l->layout();
  ASSERT_EQ(t.links, (std::vector<std::string>{"privacy", "terms"}));
  // Finds the first glyph with this character inside the given link, -1 meaning outside any link,
  // and returns a screen point halfway along its advance and a little above its baseline.
  auto centreOf = [&](char ch, int link) {
    for (auto& g : t.glyphs)
      if (g.codepoint == static_cast<uint32_t>(ch) && g.link == link)
        return l->rectTransform()->LocalToScreen({g.x + g.advance * 0.5f, g.baseline + g.ascent * 0.3f});
    ADD_FAILURE() << "no glyph " << ch;
    return Vector2{};
  };
  EXPECT_EQ(l->FindLinkAt(centreOf('p', 0)), std::optional<std::string>("privacy"));
  EXPECT_EQ(l->FindLinkAt(centreOf('m', 1)), std::optional<std::string>("terms"));
  EXPECT_EQ(l->FindLinkAt(centreOf('R', -1)), std::nullopt);
  // The label is 100 high and centred, so it reaches only 50 up from the middle; 300 is well
  // outside.
  EXPECT_EQ(l->FindLinkAt(ScreenOf({0, 300})), std::nullopt);
  // The label moved: the lookup follows it.
  l->rectTransform()->SetAnchoredPosition({0, 400});
  // Glyph positions are local to the label, so the layout read before the move still serves; only
  // the conversion to screen changes.
  EXPECT_EQ(l->FindLinkAt(centreOf('p', 0)), std::optional<std::string>("privacy"));
}

TEST_F(LabelTest, WrapsAlignsAndTruncates) {
  Label* l = MakeLabel("one two three four five six seven", {300, 500});
  const TextLayout& t = l->layout();
  EXPECT_GT(t.lineCount, 1);
  EXPECT_LE(t.width, 300.f + 1e-3f);
  for (auto& g : t.glyphs) {
    EXPECT_GE(g.x, -150.f - 1e-3f);
    // A space at the end of a line may hang over the right edge, so its advance isn't counted.
    EXPECT_LE(g.x + (g.codepoint == ' ' ? 0.f : g.advance), 150.f + 1e-3f);
  }
  // Left alignment puts every line's first glyph on the left edge.
  l->SetAlignment(TextAlignment::TopLeft);
  // Starts above any real baseline so that the first glyph counts as a line start; after that,
  // each drop in baseline marks a new line.
  float lastBaseline = 1e9f;
  for (auto& g : l->layout().glyphs)
    if (g.baseline < lastBaseline) {
      EXPECT_FLOAT_EQ(g.x, -150.f);
      lastBaseline = g.baseline;
    }
  // The box is 500 high, so its top edge is at 250 and the first line must not rise above it.
  EXPECT_LE(l->layout().glyphs.front().baseline + l->layout().glyphs.front().ascent, 250.f + 1e-3f);

  // A single word longer than the line is broken inside.
  Label* word = MakeLabel("Supercalifragilistic", {150, 500});
  EXPECT_GT(word->layout().lineCount, 1);
  EXPECT_LE(word->layout().width, 150.f + 1e-3f);

  Label* cut = MakeLabel("one two three four five six seven", {300, 60});
  cut->SetOverflow(TextOverflow::Ellipsis);
  // One line at size 40 takes between 40 and 52, going by the bounds measured at size 100, so a
  // height of 60 has no room for a second.
  EXPECT_EQ(cut->layout().lineCount, 1);
  std::string shown;
  // The text is plain ASCII and the ellipsis is three separate dots, so each code point fits a
  // char.
  for (auto& g : cut->layout().glyphs) shown += static_cast<char>(g.codepoint);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(cut->layout().width, 300.f + 1e-3f);
}

// The rim lies under the glyphs: eight copies of each visible glyph about its place, in the rim's
// colour; a fading label fades its rim so that the copies together match the label's alpha.
TEST_F(LabelTest, AnOutlineDrawsEightRimCopiesUnderEachGlyph) {
  Label* l = MakeLabel("a b");
  engine::ui::UIMesh plain;
  l->BuildMesh(plain);
  ASSERT_EQ(plain.quads.size(), 2u) << "the space draws nothing";

  const Color rim{0.1f, 0.2f, 0.3f, 1.f};
  l->SetOutline(rim, 4.f);
  engine::ui::UIMesh mesh;
  l->BuildMesh(mesh);
  // Two visible glyphs with eight rim copies each, plus the glyphs themselves: 2 * 8 + 2 = 18.
  ASSERT_EQ(mesh.quads.size(), 18u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(mesh.quads[i].color, rim) << i;
  EXPECT_EQ(mesh.quads[16].color, plain.quads[0].color) << "the glyphs come last, on top";
  for (size_t i = 0; i < 8; ++i) {
    const float dx = mesh.quads[i].rect.x - plain.quads[0].rect.x, dy = mesh.quads[i].rect.y - plain.quads[0].rect.y;
    // Each of the first eight quads is the first glyph shifted by the full outline width, whatever
    // the direction.
    EXPECT_NEAR(std::hypot(dx, dy), 4.f, 1e-3f) << i;
  }

  l->SetColor(Color{1.f, 1.f, 1.f, 0.5f});
  // Emptied so that index 0 and the counts below belong to the new build alone.
  mesh.quads.clear();
  l->BuildMesh(mesh);
  // Eight layers of alpha a together cover 1 - (1 - a)^8, so half coverage needs about 0.083 for
  // each copy.
  const float covered = 1.f - std::pow(1.f - mesh.quads[0].color.a, 8.f);
  EXPECT_NEAR(covered, 0.5f, 1e-4f);

  // Zero, negative and NaN widths all mean no rim. NaN is worth its own case because every ordered
  // comparison with it is false, so a plain check for zero or less would let it pass.
  for (float off : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()}) {
    l->SetOutline(rim, off);
    mesh.quads.clear();
    l->BuildMesh(mesh);
    EXPECT_EQ(mesh.quads.size(), 2u) << off;
  }
}

}  // namespace
}  // namespace uitest
