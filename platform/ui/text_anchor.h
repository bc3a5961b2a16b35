#pragma once

#include <array>

#include "platform/assets/enum_names.h"

namespace engine {

// Where content sits inside a rectangle: a row (upper, middle, lower) and a column.
enum class TextAnchor {
  UPPER_LEFT,
  UPPER_CENTER,
  UPPER_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  LOWER_LEFT,
  LOWER_CENTER,
  LOWER_RIGHT
};

// 0 = left, 0.5 = centre, 1 = right; 0 = bottom, 0.5 = middle, 1 = top.
float HorizontalFraction(TextAnchor anchor);
float VerticalFraction(TextAnchor anchor);

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array names{"UPPER_LEFT",  "UPPER_CENTER",  "UPPER_RIGHT",
                                    "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                    "LOWER_LEFT",  "LOWER_CENTER",  "LOWER_RIGHT"};
};

}  // namespace engine
