/*
 * Culls boxes against six planes made by adding or subtracting rows of the view-projection matrix;
 * the planes are not normalised, as only the sign of a distance is used.
 */
#include "platform/render/view_frustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const Matrix4x4& viewProjection) {
  const Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1),
                r2 = viewProjection.GetRow(2), r3 = viewProjection.GetRow(3);
  const Vector4 sums[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i)
    m_Planes[i] = sums[i];
}

bool ViewFrustum::MaySee(const WorldBounds& box) const {
  for (const Vector4& p : m_Planes) {
    // The corner furthest along the plane's normal: if even this one is behind the plane, the
    // whole box is.
    const Vector3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                      p.z >= 0 ? box.max.z : box.min.z};
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0)
      return false;
  }
  return true;
}

}  // namespace engine
