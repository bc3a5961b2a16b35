#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Anything that keeps the game from being drawn: no display, no OpenGL 3.3 context, a shader
// that does not compile or link, a missing texture. what() is one line naming what failed;
// the program prints it and exits 1 rather than show a black window that looks alive.
class RenderError : public std::runtime_error {
 public:
  explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

namespace engine {

// There is no display to open a window on (no X server or Wayland compositor reachable).
class NoDisplayError : public RenderError {
 public:
  using RenderError::RenderError;
};

}  // namespace engine
