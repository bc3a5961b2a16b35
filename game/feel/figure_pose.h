#pragma once

#include <string_view>

#include "platform/anim/pose_source.h"
#include "platform/math/matrix4x4.h"

namespace game {

// How the game's figures move when drawn, from their animator's state and normalised time:
//   Idle: breathing; Walk / Run: bob and sway, legs swing; Attack: a lunge (the bow is drawn
//   and released); Die: shrinks and falls; Win: jumps; the chest's open state: the lid
//   swings open.
struct FigurePose {
  // The whole figure's offset in the animator object's own space.
  static engine::Matrix4x4 Body(std::string_view state, float normalizedTime);
  // A part's offset in the part's own space, by the part's object name (LegL, LegR, Tail,
  // Bow, Head, Lid, ...); identity for parts that do not move on their own.
  static engine::Matrix4x4 Part(std::string_view partName, std::string_view state,
                                float normalizedTime);
  // Both, for the world pass.
  static engine::PoseSource Source();
};

}  // namespace game
