#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class FontLibrary;

// One character placed: its pen position is the left end of its baseline, in screen
// pixels with y up.
struct LaidGlyph {
  char32_t codepoint = 0;
  int pixelSize = 0;
  bool bold = false;
  Color color;
  Vector2 pen;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  Rect bounds;  // the lines' boxes together, from the highest ascent to the lowest descent
  int lines = 0;
};

// Lays styled runs out inside `area` (screen pixels, y up). A run's size is in interface
// units and `scale` turns it into pixels. "\n" breaks a line; a line wider than the area
// breaks at its last space, and a single word wider than the area stays whole. Each line is
// aligned across by `alignment`, the block of lines up and down.
TextLayout LayoutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const Rect& area,
                      TextAnchor alignment, float scale);

// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
