#pragma once

#include <vector>

#include "platform/render/game_viewport.h"
#include "platform/render/interface_mesh.h"

namespace engine {

// Rectangles of a width x height view (pixels, y up) that hold every pixel the triangles
// vertices[first, first + count) can touch, their positions scaled by scaleX, scaleY: rows of
// kCoverageRowHeight pixels, each as wide as its triangles reach, equal neighbours joined.
constexpr int kCoverageRowHeight = 16;
std::vector<PixelRect> InterfaceCoverage(const std::vector<InterfaceVertex>& vertices, int first,
                                         int count, float scaleX, float scaleY, int width,
                                         int height);

}  // namespace engine
