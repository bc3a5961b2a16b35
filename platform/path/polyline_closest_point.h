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

  // Keeps what it needs of the points; needs at least two.
  explicit PolylineClosestPoint(const std::vector<Vector3>& points);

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
  // Each segment's start and its step to the next point, one array per coordinate, with a
  // run's length of padding at the end: a run's distances are then worked out over a whole
  // run's width at once, which the compiler can do several lanes at a time.
  struct Segments {
    std::vector<float> x, y, z;
    std::vector<float> stepX, stepY, stepZ;
    std::vector<float> sqrLength;
  };
  // Fills node `index` with segments [first, end) and everything below it.
  void Build(const std::vector<Vector3>& points, int index, int first, int end);
  void Scan(const Node& run, const Vector3& point, Candidate& best) const;

  Segments m_Segments;
  std::vector<Node> m_Nodes;
};

}  // namespace engine
