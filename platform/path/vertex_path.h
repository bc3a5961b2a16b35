#pragma once

#include <vector>

#include "platform/math/vector3.h"
#include "platform/path/bezier_path.h"
#include "platform/path/polyline_closest_point.h"

namespace engine {

// A Bézier path sampled at an even spacing of arc length: vertex k lies on the curve at
// distance k × spacing from its start, and the last vertex is the curve's end (the final
// interval may be shorter). Positions between vertices are interpolated along the chord,
// directions between the curve's own tangents at the vertices. Distances outside
// [0, length] are clamped to the ends.
class VertexPath {
 public:
  // A tenth of a world unit: with bends of radius 2 (a tight turn for a path several units
  // wide) a chord strays under a millimetre from the curve and the direction turns by under
  // 3 degrees from one vertex to the next, while a level-long path keeps to about a thousand
  // vertices.
  static constexpr float kDefaultSpacing = 0.1f;

  // A spacing that is not above 0 throws std::invalid_argument.
  explicit VertexPath(const BezierPath& path, float spacing = kDefaultSpacing);

  float length() const { return m_Distances.back(); }
  float spacing() const { return m_Spacing; }
  const std::vector<Vector3>& points() const { return m_Points; }

  Vector3 GetPointAtDistance(float distance) const;
  // Unit tangent, pointing towards increasing distance.
  Vector3 GetDirectionAtDistance(float distance) const;
  // The distance along the path of the path point nearest to `point`.
  float GetClosestDistanceAlongPath(const Vector3& point) const;

 private:
  struct Place {
    int segment;
    float fraction;
  };
  Place Locate(float distance) const;
  // Fills the vertices; the search over them is built from its result.
  const std::vector<Vector3>& Sampled(const BezierPath& path);
  void Sample(const BezierPath& path);
  void AddVertex(const Vector3& point, const Vector3& direction, float distance);

  float m_Spacing;
  std::vector<Vector3> m_Points;
  std::vector<Vector3> m_Directions;
  std::vector<float> m_Distances;
  PolylineClosestPoint m_Closest;
};

}  // namespace engine
