/*
 * Turns styled UTF-8 runs into glyphs with pen positions inside a rectangle. BreakLines decodes
 * the runs, measures each character with SDL_ttf and splits them into lines; LayoutText then
 * measures the height of every line, places the block by the alignment and walks each line from
 * left to right to set the pens. Heights must be summed before anything is placed, because the top
 * of the block depends on the total. With y up, later lines get smaller y values.
 */
#include "platform/render/text_layout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/font_library.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The glyph's pen stays at its default until LayoutText places it; the font is kept alongside
// because the line's ascent and descent are read from it.
struct Item {
  LaidGlyph glyph;
  float advance = 0;
  TTF_Font* font = nullptr;
};

struct Line {
  std::vector<Item> items;
  float width() const {
    float sum = 0;
    for (const Item& item : items)
      sum += item.advance;
    return sum;
  }
};

float Advance(TTF_Font* font, char32_t codepoint, char32_t previous, TTF_Font* previousFont) {
  int minX, maxX, minY, maxY, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    advance = 0;
  float kerning = 0;
  // Kerning applies to a pair from one font only, so a change of size or weight between runs gives
  // none; previous is 0 at the start of the text and after a newline.
  if (previous && previousFont == font)
    kerning = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint));
  return static_cast<float>(advance) + kerning;
}

// Moves the words after the line's last space to a new line; false when there is none.
bool BreakAtLastSpace(Line& line, Line& rest) {
  // Stops before index 0, since breaking at a leading space would leave an empty line. The space
  // itself goes to neither line: "ab cd" breaks at i = 2 into "ab" and "cd".
  for (auto i = static_cast<int>(line.items.size()) - 1; i > 0; --i) {
    if (line.items[i].glyph.codepoint != U' ')
      continue;
    rest.items.assign(line.items.begin() + i + 1, line.items.end());
    line.items.resize(i);
    return true;
  }
  return false;
}

std::vector<Line> BreakLines(FontLibrary& fonts, const std::vector<TextRun>& runs, float width,
                             float scale) {
  std::vector<Line> lines(1);
  char32_t previous = 0;
  TTF_Font* previousFont = nullptr;
  for (const TextRun& run : runs) {
    int pixelSize = std::max(1, Mathf::ClampToInt(std::round(run.size * scale)));
    TTF_Font* font = fonts.Font(pixelSize, run.bold);
    for (char32_t codepoint : DecodeUtf8(run.text)) {
      if (codepoint == U'\n') {
        lines.emplace_back();
        previous = 0;
        continue;
      }
      Item item{{codepoint, pixelSize, run.bold, run.color, {}}, 0, font};
      item.advance = Advance(font, codepoint, previous, previousFont);
      previous = codepoint;
      previousFont = font;
      // Fetched anew for each character, because adding a line can move the vector's elements.
      Line& line = lines.back();
      line.items.push_back(item);
      Line rest;
      // A space never causes a break, so spaces may hang past the edge until the next visible
      // character overflows. One break is enough, since what moves to the new line holds no space
      // to break at.
      if (codepoint != U' ' && line.width() > width && BreakAtLastSpace(line, rest))
        lines.push_back(std::move(rest));
    }
  }
  return lines;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3
    // A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t codepoint = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    out.push_back(valid ? codepoint : kReplacement);
    // After a bad sequence only one byte is skipped, so a valid character starting right behind it
    // is still read.
    i += valid ? length : 1;
  }
  return out;
}

TextLayout LayoutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& area,
                      TextAnchor alignment, float scale) {
  std::vector<Line> lines = BreakLines(fonts, runs, area.width, scale);
  struct Metrics {
    float ascent = 0, descent = 0;
  };
  std::vector<Metrics> metrics;
  float blockHeight = 0;
  for (const Line& line : lines) {
    Metrics m;
    // An empty line keeps the height of the text's first size.
    TTF_Font* font =
        line.items.empty()
            ? fonts.Font(std::max(1, Mathf::ClampToInt(std::round(
                                         (runs.empty() ? 0 : runs.front().size) * scale))),
                         false)
            : nullptr;
    // The largest ascent and descent on the line count, so runs of different sizes share one
    // baseline without overlapping the next line.
    for (const Item& item : line.items) {
      m.ascent = std::max(m.ascent, static_cast<float>(TTF_FontAscent(item.font)));
      m.descent = std::max(m.descent, static_cast<float>(-TTF_FontDescent(item.font)));
    }
    if (font) {
      m.ascent = static_cast<float>(TTF_FontAscent(font));
      m.descent = static_cast<float>(-TTF_FontDescent(font));
    }
    metrics.push_back(m);
    blockHeight += m.ascent + m.descent;
  }
  float across = HorizontalFraction(alignment);
  float upDown = VerticalFraction(alignment);
  // The top edge of the block: with area.y 0, height 100 and a block of 40, a fraction of 0 gives
  // 40, 0.5 gives 70 and 1 gives 100.
  float top = area.y + blockHeight + (area.height - blockHeight) * upDown;
  TextLayout layout;
  layout.lines = static_cast<int>(lines.size());
  float left = area.xMax();
  float right = area.x;
  float y = top;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float baseline = y - metrics[i].ascent;
    float width = lines[i].width();
    // Advances are whole pixels, so rounding the line's start keeps every pen on a whole pixel.
    float x = std::round(area.x + (area.width - width) * across);
    left = std::min(left, x);
    right = std::max(right, x + width);
    for (const Item& item : lines[i].items) {
      LaidGlyph glyph = item.glyph;
      glyph.pen = {x, std::round(baseline)};
      // Spaces yield no glyph but still move the pen.
      if (glyph.codepoint != U' ')
        layout.glyphs.push_back(glyph);
      x += item.advance;
    }
    y -= metrics[i].ascent + metrics[i].descent;
  }
  // By now y has come down by the height of every line, so it is the bottom of the block.
  layout.bounds = {std::min(left, right), y, std::max(0.0f, right - left), top - y};
  return layout;
}

}  // namespace engine
