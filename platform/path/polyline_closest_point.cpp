#include "platform/path/polyline_closest_point.h"

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Long enough that the boxes are few, short enough that a box stays tight around a bend.
constexpr int kRunLength = 16;
// Halving from the whole line down to runs stays far below this depth for any int count.
constexpr int kMaxPending = 64;

// Four floats worked on at once; each lane rounds as a single float does.
using Lanes = float __attribute__((vector_size(16)));
constexpr int kLanes = 4;
static_assert(kRunLength % kLanes == 0);

Lanes Broadcast(float value) {
  return Lanes{value, value, value, value};
}

Lanes Load(const std::vector<float>& column, int first) {
  Lanes lanes;
  std::memcpy(&lanes, &column[first], sizeof lanes);
  return lanes;
}

float SqrDistanceToBox(const Vector3& p, const Vector3& min, const Vector3& max) {
  const Vector3 nearest = Vector3::Min(Vector3::Max(p, min), max);
  return (p - nearest).sqrMagnitude();
}

}  // namespace

PolylineClosestPoint::PolylineClosestPoint(const std::vector<Vector3>& points) {
  if (points.size() < 2)
    throw std::invalid_argument("a polyline needs at least two points");
  const size_t segments = points.size() - 1;
  for (std::vector<float>* column : {&m_Segments.x, &m_Segments.y, &m_Segments.z, &m_Segments.stepX,
                                     &m_Segments.stepY, &m_Segments.stepZ, &m_Segments.sqrLength})
    column->resize(segments + kRunLength);
  for (size_t i = 0; i < segments; ++i) {
    const Vector3 a = points[i];
    const Vector3 ab = points[i + 1] - a;
    m_Segments.x[i] = a.x;
    m_Segments.y[i] = a.y;
    m_Segments.z[i] = a.z;
    m_Segments.stepX[i] = ab.x;
    m_Segments.stepY[i] = ab.y;
    m_Segments.stepZ[i] = ab.z;
    m_Segments.sqrLength[i] = ab.sqrMagnitude();
  }
  m_Nodes.resize(1);
  Build(points, 0, 0, static_cast<int>(segments));
}

void PolylineClosestPoint::Build(const std::vector<Vector3>& points, int index, int first,
                                 int end) {
  if (end - first <= kRunLength) {
    Node run{points[first], points[first], first, end};
    for (int i = first + 1; i <= end; ++i) {
      run.min = Vector3::Min(run.min, points[i]);
      run.max = Vector3::Max(run.max, points[i]);
    }
    m_Nodes[index] = run;
    return;
  }
  // Both children sit side by side, so a node needs only the first one's index.
  const int children = static_cast<int>(m_Nodes.size());
  m_Nodes.resize(m_Nodes.size() + 2);
  const int middle = first + (end - first) / 2;
  Build(points, children, first, middle);
  Build(points, children + 1, middle, end);
  const Node& left = m_Nodes[children];
  const Node& right = m_Nodes[children + 1];
  m_Nodes[index] = {Vector3::Min(left.min, right.min), Vector3::Max(left.max, right.max), first,
                    end, children};
}

void PolylineClosestPoint::Scan(const Node& run, const Vector3& point, Candidate& best) const {
  // A whole run's width, past its end too (the next run's segments or the padding), four
  // lanes at a time; only the run's own segments are compared below. Each lane does what
  // Vector3's operators do, in their order, so every distance is the one a plain loop gives.
  std::array<float, kRunLength> fractions;
  std::array<float, kRunLength> sqrDistances;
  const Lanes px = Broadcast(point.x);
  const Lanes py = Broadcast(point.y);
  const Lanes pz = Broadcast(point.z);
  const Lanes zero = Broadcast(0.0f);
  const Lanes one = Broadcast(1.0f);
  for (int k = 0; k < kRunLength; k += kLanes) {
    const int i = run.first + k;
    const Lanes x = Load(m_Segments.x, i);
    const Lanes y = Load(m_Segments.y, i);
    const Lanes z = Load(m_Segments.z, i);
    const Lanes stepX = Load(m_Segments.stepX, i);
    const Lanes stepY = Load(m_Segments.stepY, i);
    const Lanes stepZ = Load(m_Segments.stepZ, i);
    const Lanes sqrLength = Load(m_Segments.sqrLength, i);
    const Lanes dot = (px - x) * stepX + (py - y) * stepY + (pz - z) * stepZ;
    // An empty step is divided by 1, not 0; its fraction is 0 either way.
    const auto hasLength = sqrLength > zero;
    const Lanes along = dot / (hasLength ? sqrLength : one);
    const Lanes low = along < zero ? zero : along;
    const Lanes t = hasLength ? (low > one ? one : low) : zero;
    const Lanes dx = (x + stepX * t) - px;
    const Lanes dy = (y + stepY * t) - py;
    const Lanes dz = (z + stepZ * t) - pz;
    const Lanes sqrDistance = dx * dx + dy * dy + dz * dz;
    std::memcpy(&fractions[k], &t, sizeof t);
    std::memcpy(&sqrDistances[k], &sqrDistance, sizeof sqrDistance);
  }
  for (int k = 0; k < run.end - run.first; ++k) {
    const int i = run.first + k;
    const float sqrDistance = sqrDistances[k];
    if (sqrDistance < best.sqrDistance || (sqrDistance == best.sqrDistance && i < best.hit.segment))
      best = {{i, fractions[k]}, sqrDistance};
  }
}

PolylineClosestPoint::Hit PolylineClosestPoint::Find(const Vector3& point) const {
  struct Pending {
    int node;
    float bound;
  };
  std::array<Pending, kMaxPending> pending;
  int count = 0;
  Candidate best{{}, std::numeric_limits<float>::infinity()};
  // A box counts while its bound is not above the best: at a tie it may still hold an
  // earlier segment.
  const auto boundOf = [&](int node) {
    return SqrDistanceToBox(point, m_Nodes[node].min, m_Nodes[node].max);
  };
  pending[count++] = {0, boundOf(0)};
  while (count > 0) {
    const Pending next = pending[--count];
    if (!(next.bound <= best.sqrDistance))
      continue;
    const Node& node = m_Nodes[next.node];
    if (node.children < 0) {
      Scan(node, point, best);
      continue;
    }
    // The nearer child goes on top, so that its answer can rule out the other.
    Pending near{node.children, boundOf(node.children)};
    Pending far{node.children + 1, boundOf(node.children + 1)};
    if (far.bound < near.bound)
      std::swap(near, far);
    if (far.bound <= best.sqrDistance)
      pending[count++] = far;
    if (near.bound <= best.sqrDistance)
      pending[count++] = near;
  }
  return best.hit;
}

}  // namespace engine
