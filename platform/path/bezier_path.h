#pragma once

#include <array>
#include <vector>

#include "platform/math/vector3.h"

namespace engine {

// An open chain of cubic Bézier segments. Points run anchor, control, control, anchor, ...:
// every third point (0, 3, 6, ...) is an anchor the path passes through, the two between
// are the segment's control points. Controls are free: moving one never moves another.
class BezierPath {
 public:
  // A new path holds one straight segment from the origin to one unit forward.
  BezierPath();

  int NumPoints() const { return static_cast<int>(m_Points.size()); }
  int NumAnchors() const { return (NumPoints() + 2) / 3; }
  int NumSegments() const { return NumAnchors() - 1; }
  // Indices outside [0, NumPoints()) throw std::out_of_range.
  const Vector3& GetPoint(int index) const;
  void SetPoint(int index, const Vector3& point);
  // The four points of segment `segment`: anchor, control, control, anchor.
  std::array<Vector3, 4> GetSegment(int segment) const;

  // A segment from the last anchor to `anchor`; it leaves the old end smoothly, continuing
  // the line of the old end's control, and arrives aimed along its own chord.
  void AddSegmentToEnd(const Vector3& anchor);
  // A segment from `anchor` to the old first anchor whose controls lie on the line through
  // the old first anchor and its following control: with `anchor` on that line it is straight.
  void AddSegmentToStart(const Vector3& anchor);
  // Removes the anchor (by anchor number) with its two neighbouring controls, as long as more
  // than one segment remains; otherwise does nothing.
  void DeleteSegment(int anchorIndex);

  // Counts every change, so that derived data can tell when it is stale.
  int version() const { return m_Version; }

 private:
  void CheckIndex(int index) const;

  std::vector<Vector3> m_Points;
  int m_Version = 0;
};

}  // namespace engine
