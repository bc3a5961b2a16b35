/*
 * Turns a Bézier path into three parallel arrays of points, tangents and distances, and answers
 * queries from them. Construction walks each curve in short straight steps, adds up their lengths
 * and places a vertex wherever a multiple of the spacing is crossed. Lookups by distance go
 * through Locate, which relies on there being at least two vertices and on distances that never
 * decrease. The nearest-point search shares the vertex numbering, so its hits index straight into
 * the distances.
 */
#include "platform/path/vertex_path.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/path/cubic_bezier.h"

namespace engine {
namespace {

// The arc length is measured over straight steps this many times finer than the spacing.
constexpr float kStepsPerSpacing = 2.0f;
constexpr float kMaxStepsPerSegment = 1'000'000.0f;
// A last interval shorter than this share of the spacing is merged into the one before.
constexpr float kShortestLastInterval = 1e-3f;

// The negated test also turns away NaN, for which the comparison is false.
float CheckedSpacing(float spacing) {
  if (!(spacing > 0.0f) || !std::isfinite(spacing))
    throw std::invalid_argument("a vertex path spacing must be above 0, not " +
                                std::to_string(spacing));
  return spacing;
}

}  // namespace

// m_Closest is declared after the vertex arrays, so they already exist, empty, when Sampled fills
// them here; declaring it above them would break this.
VertexPath::VertexPath(const BezierPath& path, float spacing)
    : m_Spacing(CheckedSpacing(spacing)), m_Closest(Sampled(path)) {}

const std::vector<Vector3>& VertexPath::Sampled(const BezierPath& path) {
  Sample(path);
  return m_Points;
}

void VertexPath::AddVertex(const Vector3& point, const Vector3& direction, float distance) {
  m_Points.push_back(point);
  m_Directions.push_back(direction);
  m_Distances.push_back(distance);
}

void VertexPath::Sample(const BezierPath& path) {
  double travelled = 0;  // arc length so far; double so that long paths keep their precision
  int placed = 0;        // vertices placed on the spacing grid
  const CubicBezier first{path.GetSegment(0)};
  AddVertex(first.p[0], first.Direction(0), 0);
  for (int s = 0; s < path.NumSegments(); ++s) {
    const CubicBezier curve{path.GetSegment(s)};
    float estimate = std::ceil(curve.HullLength() * kStepsPerSpacing / m_Spacing);
    // Written so that NaN also ends at the cap; a huge estimate could otherwise overflow the cast
    // to int.
    if (!(estimate < kMaxStepsPerSegment))
      estimate = kMaxStepsPerSegment;
    const int steps = std::max(1, static_cast<int>(estimate));
    Vector3 from = curve.p[0];
    for (int i = 1; i <= steps; ++i) {
      const float t0 = static_cast<float>(i - 1) / steps;
      const float t1 = static_cast<float>(i) / steps;
      const Vector3 to = curve.Evaluate(t1);
      const double step = Vector3::Distance(from, to);
      // Every grid distance this step crosses gets a vertex, placed on the curve itself.
      while (static_cast<double>(placed + 1) * m_Spacing <= travelled + step) {
        ++placed;
        // With spacing 0.1, 0.27 travelled and a step of 0.05, vertex 3 lies 0.03 into the step,
        // so t is 0.6 of the way from t0 to t1.
        const double into = static_cast<double>(placed) * m_Spacing - travelled;
        const float t = t0 + (t1 - t0) * static_cast<float>(step > 0 ? into / step : 0);
        AddVertex(curve.Evaluate(t), curve.Direction(t), static_cast<float>(placed) * m_Spacing);
      }
      travelled += step;
      from = to;
    }
  }
  const CubicBezier last{path.GetSegment(path.NumSegments() - 1)};
  const float length = static_cast<float>(travelled);
  // At spacing 0.1, a grid vertex at 3 on a path 3.00005 long is dropped and the end takes its
  // place; the start vertex always stays.
  if (m_Points.size() > 1 && length - m_Distances.back() < kShortestLastInterval * m_Spacing) {
    m_Points.pop_back();
    m_Directions.pop_back();
    m_Distances.pop_back();
  }
  AddVertex(last.p[3], last.Direction(1), std::max(length, m_Distances.back()));
}

VertexPath::Place VertexPath::Locate(float distance) const {
  const int lastSegment = static_cast<int>(m_Points.size()) - 2;
  const float d = Mathf::Clamp(distance, 0.0f, length());
  // The grid gives the segment at once; the short last interval may need one step back.
  int segment = Mathf::Clamp(static_cast<int>(d / m_Spacing), 0, lastSegment);
  while (segment > 0 && m_Distances[segment] > d)
    --segment;
  // Covers a division that rounds down; a distance exactly on an inner vertex belongs to the
  // segment that starts there.
  while (segment < lastSegment && m_Distances[segment + 1] <= d)
    ++segment;
  const float span = m_Distances[segment + 1] - m_Distances[segment];
  // Between vertices at 0.2 and 0.25, distance 0.225 gives 0.5; a segment of no length gives 0
  // instead of dividing by zero.
  const float fraction = span > 0.0f ? Mathf::Clamp01((d - m_Distances[segment]) / span) : 0.0f;
  return {segment, fraction};
}

Vector3 VertexPath::GetPointAtDistance(float distance) const {
  if (distance >= length())
    return m_Points.back();
  const Place place = Locate(distance);
  return Vector3::LerpUnclamped(m_Points[place.segment], m_Points[place.segment + 1],
                                place.fraction);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance) const {
  if (distance >= length())
    return m_Directions.back();
  const Place place = Locate(distance);
  const Vector3 blended = Vector3::LerpUnclamped(m_Directions[place.segment],
                                                 m_Directions[place.segment + 1], place.fraction)
                              .normalized();
  // Opposite tangents can cancel out halfway; the tangent at the segment's start then stands in.
  return blended == Vector3::zero() ? m_Directions[place.segment] : blended;
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
  const PolylineClosestPoint::Hit hit = m_Closest.Find(point);
  const float from = m_Distances[hit.segment];
  return from + (m_Distances[hit.segment + 1] - from) * hit.fraction;
}

}  // namespace engine
