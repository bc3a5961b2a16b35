#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/scene_manager.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace game {

// The way the army marches, measured by distance along it. The level lays it out; the army
// only walks it, so this is all it needs to know of the level.
class MarchPath : public engine::Behaviour {
 public:
  // The path of the scene being played; null in a scene without a level.
  static MarchPath* Find() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->FindObjectOfType<MarchPath>() : nullptr;
  }

  virtual float GetStartDistance() const = 0;
  // Moves `offset` further along the path from `startDistance`; returns the new distance
  // with the position and the facing there, and whether the end was reached.
  virtual float MoveAlongPath(float startDistance, float offset, engine::Vector3& position,
                              engine::Quaternion& rotation, bool& isDone) const = 0;
  // The distance along the path closest to `from`, with the position and facing there.
  virtual float GetNearestDistance(const engine::Vector3& from, engine::Vector3& position,
                                   engine::Quaternion& rotation) const = 0;
};

}  // namespace game
