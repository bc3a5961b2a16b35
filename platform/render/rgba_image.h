#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory, 8-bit RGBA with premultiplied alpha, rows top first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(y * width + x) * 4]; }
};

}  // namespace engine
