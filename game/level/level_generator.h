#pragma once

#include "game/flow/singleton_mb.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace game {

// Builds the level's playfield when the game scene is created and answers the army's
// movement queries by distance along the path.
class LevelGenerator : public SingletonMB<LevelGenerator> {
 public:
  float GetStartDistance() const;
  // Moves `_Offset` further along the path from `_Distance`; returns the new distance with
  // the position and the facing there, and whether the end was reached.
  float MoveAlongPath(float _Distance, float _Offset, engine::Vector3& _Position,
                      engine::Quaternion& _Rotation, bool& _IsDone) const;
  // The distance along the path closest to `_From`, with the position and facing there.
  float GetNearestDistance(const engine::Vector3& _From, engine::Vector3& _Position,
                           engine::Quaternion& _Rotation) const;
  void OpenChest();
};

}  // namespace game
