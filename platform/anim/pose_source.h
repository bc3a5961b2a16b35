#pragma once

#include <functional>
#include <string_view>

#include "platform/math/matrix4x4.h"

namespace engine {

// How a figure with an Animator is drawn in its current state at its normalised time:
// motion seen, never simulated, so transforms are never touched. The game says how its
// figures move; a function left empty keeps the figure (or its parts) as its transforms
// place it.
struct PoseSource {
  // The whole figure's offset in the animator object's own space.
  std::function<Matrix4x4(std::string_view state, float normalizedTime)> body;
  // A part's offset in the part's own space, by the part's object name.
  std::function<Matrix4x4(std::string_view partName, std::string_view state, float normalizedTime)>
      part;
};

}  // namespace engine
