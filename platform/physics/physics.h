#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace engine {

class Collider;

// Queries on the running scene's colliders.
class Physics {
 public:
  static constexpr int kAllLayers = -1;

  // Active colliders whose shape meets the sphere, on a layer in `layerMask` (bit per layer),
  // in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = kAllLayers);
};

}  // namespace engine
