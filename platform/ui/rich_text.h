#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace engine {

// A stretch of a label drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  float size = 0;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits markup into styled runs. Understood tags, which nest:
//   <color=#rrggbb> or <color=#rrggbbaa> ... </color>
//   <b> ... </b>
//   <size=N> (pixels) or <size=N%> (of the enclosing size) ... </size>
// Anything else that looks like a tag, and a closing tag that closes nothing open, stays
// as literal text; a tag left open runs to the end. Neighbouring runs of the same style
// are merged and empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& baseStyle);

// The text without its tags.
std::string StripRichText(std::string_view markup);

}  // namespace engine
