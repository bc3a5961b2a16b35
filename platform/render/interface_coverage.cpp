/*
 * Reduces a triangle list to a few rectangles by way of horizontal bands. Each triangle's bounds
 * widen the left and right extent of the bands they cross, so a gap between two triangles in one
 * band counts as covered. The bands are then read from the bottom up and stacked into rectangles.
 */
#include "platform/render/interface_coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<PixelRect> InterfaceCoverage(const std::vector<InterfaceVertex>& vertices, int first,
                                         int count, float scaleX, float scaleY, int width,
                                         int height) {
  const int rows = (height + kCoverageRowHeight - 1) / kCoverageRowHeight;
  // An untouched band keeps left = width and right = 0, which the second loop reads as empty.
  std::vector<int> left(static_cast<std::size_t>(std::max(rows, 0)), width);
  std::vector<int> right(left.size(), 0);
  for (int i = first; i + 2 < first + count; i += 3) {
    float x0 = vertices[i].x, x1 = x0, y0 = vertices[i].y, y1 = y0;
    for (int corner = i + 1; corner <= i + 2; ++corner) {
      x0 = std::min(x0, vertices[corner].x);
      x1 = std::max(x1, vertices[corner].x);
      y0 = std::min(y0, vertices[corner].y);
      y1 = std::max(y1, vertices[corner].y);
    }
    // A pixel is drawn when its centre lies inside: whole pixels around the bounds hold them.
    const int px0 = std::max(0, static_cast<int>(std::floor(x0 * scaleX)));
    const int px1 = std::min(width, static_cast<int>(std::ceil(x1 * scaleX)));
    const int py0 = std::max(0, static_cast<int>(std::floor(y0 * scaleY)));
    const int py1 = std::min(height, static_cast<int>(std::ceil(y1 * scaleY)));
    if (px0 >= px1 || py0 >= py1)
      continue;
    // py1 is exclusive: bounds from 10 to 32 touch bands 0 and 1. Without the - 1, a triangle
    // reaching the top edge could index past the last band.
    for (int row = py0 / kCoverageRowHeight; row <= (py1 - 1) / kCoverageRowHeight; ++row) {
      left[row] = std::min(left[row], px0);
      right[row] = std::max(right[row], px1);
    }
  }
  std::vector<PixelRect> rects;
  for (int row = 0; row < rows; ++row) {
    if (left[row] >= right[row])
      continue;
    const int y = row * kCoverageRowHeight;
    // A height of 100 gives 7 bands, the last only 4 pixels high.
    const int rowHeight = std::min(kCoverageRowHeight, height - y);
    PixelRect* last = rects.empty() ? nullptr : &rects.back();
    if (last && last->x == left[row] && last->width == right[row] - left[row] &&
        last->y + last->height == y) {
      last->height += rowHeight;
      continue;
    }
    rects.push_back({left[row], y, right[row] - left[row], rowHeight});
  }
  return rects;
}

}  // namespace engine
