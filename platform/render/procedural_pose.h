#pragma once

#include <string_view>

#include "platform/math/matrix4x4.h"

namespace engine {

class Animator;

// Motion seen, never simulated: how a figure with an Animator is drawn in its current state
// at its normalised time. Computed at draw time only; transforms are never touched.
//   Idle: breathing; Walk / Run: bob and sway, legs swing; Attack: a lunge (the bow is drawn
//   and released); Die: shrinks and falls; Win: jumps; Open_chest: the lid swings open.
struct ProceduralPose {
  // The whole figure's offset in the animator object's own space.
  static Matrix4x4 Body(std::string_view state, float normalizedTime);
  // A part's offset in the part's own space, by the part's object name (LegL, LegR, Tail,
  // Bow, Head, Lid, ...); identity for parts that do not move on their own.
  static Matrix4x4 Part(std::string_view partName, std::string_view state, float normalizedTime);
};

}  // namespace engine
