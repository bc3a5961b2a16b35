/*
 * Cuts a rectangle into a grid by splitting each axis into three spans. Split returns the edges in
 * the target together with the matching edges in the picture, and SliceNine pairs them by index,
 * bottom row first.
 */
#include "platform/ui/nine_slice.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Three spans along one axis: the low border, the middle and the high border.
struct Spans {
  std::array<float, 4> target;  // edges in target units
  std::array<float, 4> source;  // edges as fractions of the picture
};

Spans Split(float start, float length, float picture, float low, float high, float scale) {
  float shownLow = low * scale;
  float shownHigh = high * scale;
  // Borders of 30 and 10 in a length of 20 shrink by half to 15 and 5, keeping their proportion.
  // The second test keeps a zero sum out of the division when the length is negative.
  if (float both = shownLow + shownHigh; both > length && both > 0) {
    shownLow *= length / both;
    shownHigh *= length / both;
  }
  // Taken from the unscaled border: the scale changes how large a border is shown, not which part
  // of the picture it shows.
  float lowFraction = picture > 0 ? low / picture : 0;
  float highFraction = picture > 0 ? high / picture : 0;
  return {{start, start + shownLow, start + length - shownHigh, start + length},
          {0, lowFraction, 1 - highFraction, 1}};
}

}  // namespace

std::vector<SlicePiece> SliceNine(const Rect& target, Vector2 pictureSize, const RectOffset& border,
                                  float borderScale) {
  Spans columns =
      Split(target.x, target.width, pictureSize.x, border.m_Left, border.m_Right, borderScale);
  Spans rows =
      Split(target.y, target.height, pictureSize.y, border.m_Bottom, border.m_Top, borderScale);
  std::vector<SlicePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      float x0 = columns.target[column], x1 = columns.target[column + 1];
      float y0 = rows.target[row], y1 = rows.target[row + 1];
      if (x1 - x0 <= 0 || y1 - y0 <= 0)
        continue;
      float u0 = columns.source[column], u1 = columns.source[column + 1];
      float v0 = rows.source[row], v1 = rows.source[row + 1];
      pieces.push_back({{x0, y0, x1 - x0, y1 - y0}, {u0, v0, u1 - u0, v1 - v0}});
    }
  }
  return pieces;
}

}  // namespace engine
