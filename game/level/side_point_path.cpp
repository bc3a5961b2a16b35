#include "game/level/side_point_path.h"

#include "platform/assets/field_visitor.h"
#include "platform/math/mathf.h"

namespace game {

using engine::Vector2;

void SidePointPath::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_PathPolygon", m_PathPolygon);
}

bool SidePointPath::IsInsidePath(const engine::Vector3& _Position) const {
  return IsPointInPolygon(Vector2(_Position.x, _Position.y), m_PathPolygon);
}

bool SidePointPath::IsPointInPolygon(const Vector2& _P, const std::vector<Vector2>& _Polygon) {
  if (_Polygon.empty())
    return false;
  Vector2 min = _Polygon[0], max = _Polygon[0];
  for (const Vector2& corner : _Polygon) {
    min = {engine::Mathf::Min(min.x, corner.x), engine::Mathf::Min(min.y, corner.y)};
    max = {engine::Mathf::Max(max.x, corner.x), engine::Mathf::Max(max.y, corner.y)};
  }
  if (_P.x < min.x || _P.x > max.x || _P.y < min.y || _P.y > max.y)
    return false;
  bool inside = false;
  const size_t n = _Polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2& a = _Polygon[i];
    const Vector2& b = _Polygon[j];
    // Only edges that straddle the point's height cross the ray to its right.
    if ((a.y > _P.y) != (b.y > _P.y)) {
      const float crossing = (b.x - a.x) * (_P.y - a.y) / (b.y - a.y) + a.x;
      if (crossing > _P.x)
        inside = !inside;
    }
  }
  return inside;
}

}  // namespace game
