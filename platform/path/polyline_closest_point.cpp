#include "platform/path/polyline_closest_point.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Long enough that the boxes are few, short enough that a box stays tight around a bend.
constexpr int kRunLength = 16;
// Halving from the whole line down to runs stays far below this depth for any int count.
constexpr int kMaxPending = 64;

float SqrDistanceToBox(const Vector3& p, const Vector3& min, const Vector3& max) {
  const Vector3 nearest = Vector3::Min(Vector3::Max(p, min), max);
  return (p - nearest).sqrMagnitude();
}

}  // namespace

PolylineClosestPoint::PolylineClosestPoint(std::vector<Vector3> points)
    : m_Points(std::move(points)) {
  if (m_Points.size() < 2)
    throw std::invalid_argument("a polyline needs at least two points");
  m_Nodes.resize(1);
  Build(0, 0, static_cast<int>(m_Points.size()) - 1);
}

void PolylineClosestPoint::Build(int index, int first, int end) {
  if (end - first <= kRunLength) {
    Node run{m_Points[first], m_Points[first], first, end};
    for (int i = first + 1; i <= end; ++i) {
      run.min = Vector3::Min(run.min, m_Points[i]);
      run.max = Vector3::Max(run.max, m_Points[i]);
    }
    m_Nodes[index] = run;
    return;
  }
  // Both children sit side by side, so a node needs only the first one's index.
  const int children = static_cast<int>(m_Nodes.size());
  m_Nodes.resize(m_Nodes.size() + 2);
  const int middle = first + (end - first) / 2;
  Build(children, first, middle);
  Build(children + 1, middle, end);
  const Node& left = m_Nodes[children];
  const Node& right = m_Nodes[children + 1];
  m_Nodes[index] = {Vector3::Min(left.min, right.min), Vector3::Max(left.max, right.max), first,
                    end, children};
}

void PolylineClosestPoint::Scan(const Node& run, const Vector3& point, Candidate& best) const {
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
