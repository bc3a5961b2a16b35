#pragma once

#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/rect_offset.h"

namespace engine {

// One piece of a sliced picture: where it goes and which part of the picture it shows
// (texture coordinates 0..1, v from the bottom).
struct SlicePiece {
  Rect target;
  Rect source;
};

// Cuts `target` into up to nine pieces so that a picture of `pictureSize` with the given
// border keeps its corners at `borderScale` times their size, stretches its edges along
// and fills with its middle. Where the rectangle is smaller than its two borders they
// shrink together so they still meet; empty pieces are left out.
std::vector<SlicePiece> SliceNine(const Rect& target, Vector2 pictureSize, const RectOffset& border,
                                  float borderScale);

}  // namespace engine
