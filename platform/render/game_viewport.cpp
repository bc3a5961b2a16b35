/*
 * Fits the game's view into the window by cross-multiplying the two aspect ratios, and shifts
 * window points by the origin of that same rectangle.
 */
#include "platform/render/game_viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect GameViewport(int windowWidth, int windowHeight) {
  // Negative sizes count as 0 and give an empty view.
  windowWidth = std::max(windowWidth, 0);
  windowHeight = std::max(windowHeight, 0);
  PixelRect view;
  // Wider than 9 : 16 -> full height, bars left and right; else full width, bars above/below.
  if (static_cast<long long>(windowWidth) * kGameAspectHeight >
      static_cast<long long>(windowHeight) * kGameAspectWidth) {
    view.height = windowHeight;
    // For a 1920 x 1080 window, 607.5 rounds to 608, which leaves x at 656.
    view.width = static_cast<int>(
        std::lround(static_cast<double>(windowHeight) * kGameAspectWidth / kGameAspectHeight));
  } else {
    view.width = windowWidth;
    view.height = static_cast<int>(
        std::lround(static_cast<double>(windowWidth) * kGameAspectHeight / kGameAspectWidth));
  }
  view.width = std::min(view.width, windowWidth);
  view.height = std::min(view.height, windowHeight);
  // The division rounds down, so an odd leftover pixel goes to the right or top bar.
  view.x = (windowWidth - view.width) / 2;
  view.y = (windowHeight - view.height) / 2;
  return view;
}

Vector2 WindowToGamePoint(float windowX, float windowY, int windowWidth, int windowHeight) {
  const PixelRect view = GameViewport(windowWidth, windowHeight);
  // Flipped first, because view.y is counted from the bottom of the window.
  const float fromBottom = static_cast<float>(windowHeight) - windowY;
  return {windowX - static_cast<float>(view.x), fromBottom - static_cast<float>(view.y)};
}

}  // namespace engine
