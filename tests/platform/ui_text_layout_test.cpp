/*
 * Checks the way from text to pictures of letters: rich text is parsed into runs, LayoutText
 * places their glyphs in an area, and GlyphCache draws glyphs into an InterfaceAtlas. The layout
 * tests compare widths, positions and line counts instead of fixed glyph sizes, so they do not
 * hang on exact font metrics. In layouts and glyph offsets y grows upwards, while the atlas stores
 * its rows from the top down.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/render/font_library.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/interface_atlas.h"
#include "platform/render/text_layout.h"

using namespace engine;

namespace {

// The text goes through the rich text parser, so tags inside a test string take effect. White and
// the given size hold wherever no tag says otherwise.
std::vector<TextRun> Plain(const std::string& text, float size = 40) {
  return ParseRichText(text, {"", Color::white(), false, size});
}

float Width(const TextLayout& layout) {
  return layout.bounds.width;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
};

TEST_F(TextLayoutTest, TextGrowsWithItsSizeAndTheCanvasScale) {
  // The area is wide enough that even the doubled text stays on one line; a wrapped line would
  // spoil the ratios below.
  const Rect area{0, 0, 2000, 400};
  float base = Width(LayoutText(fonts, Plain("LVL 12"), area, TextAnchor::MIDDLE_CENTER, 1.0f));
  float doubled =
      Width(LayoutText(fonts, Plain("LVL 12", 80), area, TextAnchor::MIDDLE_CENTER, 1.0f));
  float halved = Width(LayoutText(fonts, Plain("LVL 12"), area, TextAnchor::MIDDLE_CENTER, 0.5f));
  EXPECT_GT(base, 80);
  // The ratios are loose because glyph widths need not grow exactly in step with the pixel size.
  EXPECT_NEAR(doubled / base, 2.0f, 0.1f);
  EXPECT_NEAR(halved / base, 0.5f, 0.1f);
  // Bold is wider than regular.
  float bold =
      Width(LayoutText(fonts, Plain("<b>LVL 12</b>"), area, TextAnchor::MIDDLE_CENTER, 1.0f));
  EXPECT_GT(bold, base);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheArea) {
  const Rect area{100, 200, 600, 300};
  struct Case {
    TextAnchor anchor;
    float left;    // expected bounds.x relative to the area, as a fraction of the slack
    float bottom;  // expected bounds.y likewise
  };
  const Case cases[] = {{TextAnchor::UPPER_LEFT, 0, 1},
                        {TextAnchor::MIDDLE_CENTER, 0.5f, 0.5f},
                        {TextAnchor::LOWER_RIGHT, 1, 0},
                        {TextAnchor::UPPER_RIGHT, 1, 1},
                        {TextAnchor::LOWER_LEFT, 0, 0}};
  for (const Case& c : cases) {
    TextLayout layout = LayoutText(fonts, Plain("MAX"), area, c.anchor, 1.0f);
    // The slack is the room left around the block. If the text were 80 wide in the area of 600,
    // the slack would be 520 and a centred block would start 260 from the left. For upper anchors
    // the bottom edge is moved up by the whole slack.
    float slackX = area.width - layout.bounds.width;
    float slackY = area.height - layout.bounds.height;
    EXPECT_NEAR(layout.bounds.x - area.x, slackX * c.left, 1.0f);
    EXPECT_NEAR(layout.bounds.y - area.y, slackY * c.bottom, 1.0f);
  }
}

TEST_F(TextLayoutTest, LongLinesWrapAtSpacesAndRunsKeepTheirStyle) {
  const Rect narrow{0, 0, 260, 400};
  TextLayout one =
      LayoutText(fonts, Plain("+1 ARCHER"), {0, 0, 2000, 400}, TextAnchor::MIDDLE_CENTER, 1.0f);
  TextLayout wrapped =
      LayoutText(fonts, Plain("+1 ARCHER LVL 2 JOINS"), narrow, TextAnchor::MIDDLE_CENTER, 1.0f);
  EXPECT_EQ(one.lines, 1);
  EXPECT_GE(wrapped.lines, 2);
  EXPECT_LE(wrapped.bounds.width, narrow.width);
  // Spaces separate words but give no glyphs, so 17 are left of the 21 characters, and none is
  // lost at a wrap.
  EXPECT_EQ(wrapped.glyphs.size(), std::string("+1ARCHERLVL2JOINS").size());
  TextLayout broken = LayoutText(fonts, Plain("A\nB"), narrow, TextAnchor::MIDDLE_CENTER, 1.0f);
  ASSERT_EQ(broken.glyphs.size(), 2u);
  // The second line lies below the first, which with y upwards means a smaller value.
  EXPECT_GT(broken.glyphs[0].pen.y, broken.glyphs[1].pen.y);

  TextLayout rich = LayoutText(fonts, Plain("+<color=#ffd700><size=60>15%</size></color> HP"),
                               {0, 0, 2000, 400}, TextAnchor::MIDDLE_CENTER, 0.5f);
  // The six are the plus, the 1, the 5, the percent sign, H and P. The canvas scale of 0.5 turns
  // size 40 into 20 pixels and 60 into 30, and the hex pair d7 is 215.
  ASSERT_EQ(rich.glyphs.size(), 6u);
  EXPECT_EQ(rich.glyphs[0].pixelSize, 20);
  EXPECT_EQ(rich.glyphs[1].pixelSize, 30);
  EXPECT_FLOAT_EQ(rich.glyphs[1].color.g, 215.0f / 255.0f);
  EXPECT_EQ(rich.glyphs[5].color, Color::white());
  // One baseline for the line, whatever the sizes.
  EXPECT_FLOAT_EQ(rich.glyphs[0].pen.y, rich.glyphs[2].pen.y);
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), (std::vector<char32_t>{U'a', U'\u00e9'}));
  // A three-byte character cut off after two bytes gives one replacement per byte, not one for the
  // whole.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  // The byte FF cannot start a character; decoding goes on with the very next byte, so the x
  // survives.
  EXPECT_EQ(DecodeUtf8("\xFFx"), (std::vector<char32_t>{0xFFFD, U'x'}));
}

// The ink of an "H" sits on the baseline and reaches its cap height, with or without an
// outline around it.
TEST_F(TextLayoutTest, GlyphPicturesSitOnTheirBaseline) {
  InterfaceAtlas atlas(512);
  GlyphCache glyphs(fonts, atlas);
  for (int outline : {0, 3}) {
    std::optional<GlyphImage> glyph = glyphs.Find(U'H', 40, false, outline);
    ASSERT_TRUE(glyph);
    int minX, maxX, minY, maxY, advance;
    TTF_GlyphMetrics32(fonts.Font(40, false), U'H', &minX, &maxX, &minY, &maxY, &advance);
    // Ink rows of the region, measured up from the pen's baseline.
    int inkTop = -1000, inkBottom = 1000;
    for (int row = 0; row < glyph->region.height; ++row) {
      for (int column = 0; column < glyph->region.width; ++column) {
        // Four bytes per pixel, row by row. In an atlas 512 wide, row 7 and column 13 start at (7
        // * 512 + 13) * 4 = 14388.
        const std::uint8_t* pixel =
            &atlas
                 .pixels()[((glyph->region.y + row) * atlas.size() + glyph->region.x + column) * 4];
        if (pixel[3] < 128)
          continue;
        // Row 0 is the top of the picture and offset.y its bottom edge, so with height 30 and
        // offset 0, row 29 is at 0 and row 0 at 29.
        int up = static_cast<int>(glyph->offset.y) + glyph->region.height - 1 - row;
        inkTop = std::max(inkTop, up);
        inkBottom = std::min(inkBottom, up);
      }
    }
    // An outline of 3 adds 3 rows above the letter and 3 below the baseline, so the letter itself
    // must not shift.
    EXPECT_NEAR(inkTop, maxY + outline, 1.5) << "outline " << outline;
    EXPECT_NEAR(inkBottom, -outline, 1.5) << "outline " << outline;
  }
  // A space has no ink, so there is no picture; callers have to expect an empty result.
  EXPECT_FALSE(glyphs.Find(U' ', 40, false, 0));
}

TEST(InterfaceAtlasTest, ImagesPackWithoutOverlapUntilFullThenItStartsOver) {
  InterfaceAtlas atlas(64);
  RgbaImage tile{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255)};
  std::vector<AtlasRegion> placed;
  // Add gives an empty result once the tile no longer fits, which ends the loop.
  while (auto region = atlas.Add(tile))
    placed.push_back(*region);
  EXPECT_GE(placed.size(), 6u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const AtlasRegion& a = placed[i];
      const AtlasRegion& b = placed[j];
      // Two rectangles are apart if one ends at or before the start of the other along either
      // axis; touching edges are allowed.
      bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                   b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  EXPECT_FALSE(atlas.Add(RgbaImage{100, 1, std::vector<std::uint8_t>(400)}));
  // Read before Clear, which raises it by one; that is how a holder of old regions can tell that
  // they no longer count.
  int generation = atlas.generation();
  atlas.Clear();
  EXPECT_EQ(atlas.generation(), generation + 1);
  EXPECT_TRUE(atlas.Add(tile));
}

}  // namespace
