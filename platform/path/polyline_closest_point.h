#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace engine {

// Finds the point of a polyline nearest to a given point without testing every segment:
// segments are grouped in runs with a bounding box each, and a run whose box is farther
// than the best point found so far is skipped. The answer is the one a full scan gives,
// the earliest segment winning ties.
class PolylineClosestPoint {
 public:
  struct Hit {
    int segment = 0;     // from point `segment` to point `segment + 1`
    float fraction = 0;  // along that segment, in [0, 1]
  };

  // Keeps its own copy of the points; needs at least two.
  explicit PolylineClosestPoint(std::vector<Vector3> points);

  Hit Find(const Vector3& point) const;

 private:
  struct Run {
    Vector3 min;
    Vector3 max;
    int first;  // first segment
    int end;    // one past the last segment
  };
  struct Candidate {
    Hit hit;
    float sqrDistance;
  };
  void Scan(const Run& run, const Vector3& point, Candidate& best) const;

  std::vector<Vector3> m_Points;
  std::vector<Run> m_Runs;
};

}  // namespace engine
