#pragma once

#include "platform/math/vector3.h"

namespace game {

class Group;

// What the camera frames: a point on the ground and how far from it the farthest unit
// to keep in view stands.
struct FightFraming {
  engine::Vector3 centre;
  float radius = 0;

  // A fight: the middle of both groups' own middles.
  static FightFraming Of(const Group& first, const Group& second);
  // One group around a point of its choosing (the army's node on the march).
  static FightFraming Around(const Group& group, const engine::Vector3& centre);
};

}  // namespace game
