#pragma once

#include <algorithm>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace engine {

// An axis-aligned box in world space; empty (min above max) until a point is added.
struct WorldBounds {
  Vector3 min{1e30f, 1e30f, 1e30f};
  Vector3 max{-1e30f, -1e30f, -1e30f};

  void Add(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  void Add(const WorldBounds& other) {
    Add(other.min);
    Add(other.max);
  }
  float height() const { return max.y - min.y; }
  // The wider of the two ground-plane sides.
  float extent() const { return std::max(max.x - min.x, max.z - min.z); }

  // The box around the local box lo..hi placed by `model`.
  static WorldBounds Of(const Matrix4x4& model, Vector3 lo, Vector3 hi) {
    WorldBounds bounds;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      bounds.Add(model.MultiplyPoint3x4(p));
    }
    return bounds;
  }
};

}  // namespace engine
