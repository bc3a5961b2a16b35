#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"

namespace engine {

// A Bézier path on a scene object, in that object's space, with its vertex path sampled
// again on the first query after the path changed.
class BezierPathComponent : public Component {
 public:
  BezierPath& bezierPath() { return m_BezierPath; }
  const BezierPath& bezierPath() const { return m_BezierPath; }
  const VertexPath& vertexPath() const;

 private:
  BezierPath m_BezierPath;
  mutable std::unique_ptr<VertexPath> m_VertexPath;
  mutable int m_SampledVersion = -1;
};

}  // namespace engine
