#pragma once

#include <vector>

#include "platform/math/vector3.h"

namespace engine {

// Finds the point of a polyline nearest to a given point without testing every segment:
// segments are grouped in runs along the line, the runs in a tree of bounding boxes, and a
// box farther than the best point found so far is skipped with everything in it. The answer
// is the one a full scan gives, the earliest segment winning ties.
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
  // A box around segments [first, end); a run when it has no children, else its two
  // children split that range.
  struct Node {
    Vector3 min;
    Vector3 max;
    int first;
    int end;
    int children = -1;  // index of the first child; the second follows it
  };
  struct Candidate {
    Hit hit;
    float sqrDistance;
  };
  // Fills node `index` with segments [first, end) and everything below it.
  void Build(int index, int first, int end);
  void Scan(const Node& run, const Vector3& point, Candidate& best) const;

  std::vector<Vector3> m_Points;
  std::vector<Node> m_Nodes;
};

}  // namespace engine
