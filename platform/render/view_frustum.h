#pragma once

#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/world_bounds.h"

namespace engine {

// The six planes of what a camera sees, from its view-projection matrix: a point p is
// inside when Dot(plane.xyz, p) + plane.w >= 0 for every plane.
class ViewFrustum {
 public:
  explicit ViewFrustum(const Matrix4x4& viewProjection);

  // False only when the box is wholly outside one plane.
  bool MaySee(const WorldBounds& box) const;

 private:
  Vector4 m_Planes[6];
};

}  // namespace engine
