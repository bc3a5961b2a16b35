/*
 * Tells whether a position lies inside a polygon by counting the edges that a ray to its right
 * crosses. IsInsidePath drops z and passes the stored corners to the static test, which works on
 * whatever polygon it is given.
 */
#include "game/level/side_point_path.h"

#include "platform/assets/field_visitor.h"
#include "platform/math/mathf.h"

namespace game {

using engine::Vector2;

void SidePointPath::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_PathPolygon", m_PathPolygon);
}

bool SidePointPath::IsInsidePath(const engine::Vector3& position) const {
  return IsPointInPolygon(Vector2(position.x, position.y), m_PathPolygon);
}

bool SidePointPath::IsPointInPolygon(const Vector2& p, const std::vector<Vector2>& polygon) {
  if (polygon.empty())
    return false;
  Vector2 min = polygon[0], max = polygon[0];
  for (const Vector2& corner : polygon) {
    min = {engine::Mathf::Min(min.x, corner.x), engine::Mathf::Min(min.y, corner.y)};
    max = {engine::Mathf::Max(max.x, corner.x), engine::Mathf::Max(max.y, corner.y)};
  }
  // Outside the bounding box no edge needs testing.
  if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y)
    return false;
  bool inside = false;
  const size_t n = polygon.size();
  // j trails i and starts at the last corner, so the first pass tests the closing edge.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[j];
    // Only edges that straddle the point's height cross the ray to its right.
    if ((a.y > p.y) != (b.y > p.y)) {
      // The heights differ here, so the divisor is not zero. From a = (0, 0) to b = (4, 4), p.y =
      // 1 crosses at x = 1.
      const float crossing = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
      if (crossing > p.x)
        inside = !inside;
    }
  }
  return inside;
}

}  // namespace game
