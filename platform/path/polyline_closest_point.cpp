#include "platform/path/polyline_closest_point.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Long enough that the boxes are few, short enough that a box stays tight around a bend.
constexpr int kRunLength = 16;

float SqrDistanceToBox(const Vector3& p, const Vector3& min, const Vector3& max) {
  const Vector3 nearest = Vector3::Min(Vector3::Max(p, min), max);
  return (p - nearest).sqrMagnitude();
}

}  // namespace

PolylineClosestPoint::PolylineClosestPoint(std::vector<Vector3> points)
    : m_Points(std::move(points)) {
  if (m_Points.size() < 2)
    throw std::invalid_argument("a polyline needs at least two points");
  const int segments = static_cast<int>(m_Points.size()) - 1;
  for (int first = 0; first < segments; first += kRunLength) {
    Run run{m_Points[first], m_Points[first], first, std::min(first + kRunLength, segments)};
    for (int i = first + 1; i <= run.end; ++i) {
      run.min = Vector3::Min(run.min, m_Points[i]);
      run.max = Vector3::Max(run.max, m_Points[i]);
    }
    m_Runs.push_back(run);
  }
}

void PolylineClosestPoint::Scan(const Run& run, const Vector3& point, Candidate& best) const {
  for (int i = run.first; i < run.end; ++i) {
    const Vector3 a = m_Points[i];
    const Vector3 ab = m_Points[i + 1] - a;
    const float sqrLength = ab.sqrMagnitude();
    const float t =
        sqrLength > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / sqrLength) : 0.0f;
    const float sqrDistance = (a + ab * t - point).sqrMagnitude();
    if (sqrDistance < best.sqrDistance || (sqrDistance == best.sqrDistance && i < best.hit.segment))
      best = {{i, t}, sqrDistance};
  }
}

PolylineClosestPoint::Hit PolylineClosestPoint::Find(const Vector3& point) const {
  // Start from the nearest box so that most others can be skipped at once.
  const Run* nearest = &m_Runs.front();
  float nearestBound = std::numeric_limits<float>::infinity();
  for (const Run& run : m_Runs) {
    const float bound = SqrDistanceToBox(point, run.min, run.max);
    if (bound < nearestBound) {
      nearestBound = bound;
      nearest = &run;
    }
  }
  Candidate best{{}, std::numeric_limits<float>::infinity()};
  Scan(*nearest, point, best);
  for (const Run& run : m_Runs) {
    if (&run != nearest && SqrDistanceToBox(point, run.min, run.max) <= best.sqrDistance)
      Scan(run, point, best);
  }
  return best.hit;
}

}  // namespace engine
