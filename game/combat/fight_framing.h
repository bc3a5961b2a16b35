#pragma once

#include "platform/math/vector3.h"

namespace game {

class Group;

// Where a fight happens, for the camera: the middle of both groups' living units and how
// far the farthest of them stands from it.
struct FightFraming {
  engine::Vector3 centre;
  float radius = 0;

  static FightFraming Of(const Group& first, const Group& second);
};

}  // namespace game
