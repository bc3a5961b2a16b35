#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A PNG read back for probing: pixels as 0..1 floats, (0, 0) at the top left.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  static Picture Load(const std::string& path);
  struct Rgb {
    float r, g, b;
  };
  Rgb At(int x, int y) const;
  // At a screen point of engine::Camera (origin bottom-left).
  Rgb AtScreen(float x, float y) const;
};

}  // namespace testsupport
