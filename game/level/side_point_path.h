#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace game {

// A polygon drawn by a designer, answering whether a point lies inside it (even-odd rule).
class SidePointPath : public engine::Behaviour {
 public:
  // Corners in order; the last joins the first.
  std::vector<engine::Vector2> m_PathPolygon;

  void Visit(engine::FieldVisitor& v) override;

  // Tests the point's x and y against the polygon; z plays no part.
  bool IsInsidePath(const engine::Vector3& position) const;
  // False for a polygon without corners.
  static bool IsPointInPolygon(const engine::Vector2& p,
                               const std::vector<engine::Vector2>& polygon);
};

}  // namespace game
