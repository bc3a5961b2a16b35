#pragma once

#include "platform/math/vector2.h"

namespace engine {

// A rectangle of window pixels, x from the left, y from the bottom (OpenGL's convention).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The game keeps a 9 : 16 portrait view; this is the largest such view centred in a window
// of the given size (bars left and right or above and below fill the rest).
constexpr int kGameAspectWidth = 9;
constexpr int kGameAspectHeight = 16;
PixelRect GameViewport(int windowWidth, int windowHeight);

// A point in window pixels (origin top-left, as SDL reports the mouse) to game-view pixels
// (origin bottom-left, as engine::Screen and Input expect). Points on the bars map outside
// [0, width] x [0, height] of the view.
Vector2 WindowToGamePoint(float windowX, float windowY, int windowWidth, int windowHeight);

}  // namespace engine
