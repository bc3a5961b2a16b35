#include "platform/path/bezier_path.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The unit direction of `towards`, or of `fallback` when `towards` is (nearly) zero.
Vector3 DirectionOr(Vector3 towards, Vector3 fallback) {
  Vector3 direction = towards.normalized();
  return direction == Vector3::zero() ? fallback.normalized() : direction;
}

}  // namespace

BezierPath::BezierPath()
    : m_Points{Vector3::zero(), Vector3::forward() / 3.0f, Vector3::forward() * (2.0f / 3.0f),
               Vector3::forward()} {}

void BezierPath::CheckIndex(int index) const {
  if (index < 0 || index >= NumPoints())
    throw std::out_of_range("Bézier path point " + std::to_string(index) + " of " +
                            std::to_string(NumPoints()));
}

const Vector3& BezierPath::GetPoint(int index) const {
  CheckIndex(index);
  return m_Points[index];
}

void BezierPath::SetPoint(int index, const Vector3& point) {
  CheckIndex(index);
  m_Points[index] = point;
  ++m_Version;
}

std::array<Vector3, 4> BezierPath::GetSegment(int segment) const {
  if (segment < 0 || segment >= NumSegments())
    throw std::out_of_range("Bézier path segment " + std::to_string(segment) + " of " +
                            std::to_string(NumSegments()));
  const int first = segment * 3;
  return {m_Points[first], m_Points[first + 1], m_Points[first + 2], m_Points[first + 3]};
}

void BezierPath::AddSegmentToEnd(const Vector3& anchor) {
  const Vector3 last = m_Points.back();
  const Vector3 lastControl = m_Points[m_Points.size() - 2];
  const float third = Vector3::Distance(last, anchor) / 3.0f;
  const Vector3 leave = last + DirectionOr(last - lastControl, anchor - last) * third;
  const Vector3 arrive = anchor + DirectionOr(leave - anchor, last - anchor) * third;
  m_Points.insert(m_Points.end(), {leave, arrive, anchor});
  ++m_Version;
}

void BezierPath::AddSegmentToStart(const Vector3& anchor) {
  const Vector3 first = m_Points[0];
  const Vector3 along = DirectionOr(m_Points[1] - first, first - anchor);
  // The controls sit on the new anchor's side of `first`, a third and two thirds of its
  // distance away: a straight segment then runs at an even pace.
  const float distance = Vector3::Distance(first, anchor);
  const float reach = Vector3::Dot(first - anchor, along) < 0.0f ? -distance : distance;
  const Vector3 leave = first - along * (reach * (2.0f / 3.0f));
  const Vector3 arrive = first - along * (reach / 3.0f);
  m_Points.insert(m_Points.begin(), {anchor, leave, arrive});
  ++m_Version;
}

void BezierPath::DeleteSegment(int anchorIndex) {
  if (NumSegments() <= 1)
    return;
  if (anchorIndex < 0 || anchorIndex >= NumAnchors())
    throw std::out_of_range("Bézier path anchor " + std::to_string(anchorIndex) + " of " +
                            std::to_string(NumAnchors()));
  const int anchor = anchorIndex * 3;
  // The first anchor goes with the controls after it, the last with those before it, an inner
  // one with one control on each side.
  const int from =
      anchorIndex == 0 ? 0 : (anchorIndex == NumAnchors() - 1 ? anchor - 2 : anchor - 1);
  m_Points.erase(m_Points.begin() + from, m_Points.begin() + from + 3);
  ++m_Version;
}

}  // namespace engine
