/*
 * Samples the vertex path lazily, comparing version numbers to spot a stale one.
 */
#include "platform/path/bezier_path_component.h"

namespace engine {

const VertexPath& BezierPathComponent::vertexPath() const {
  if (!m_VertexPath || m_SampledVersion != m_BezierPath.version()) {
    // This destroys the previous VertexPath, so references returned earlier dangle.
    m_VertexPath = std::make_unique<VertexPath>(m_BezierPath);
    m_SampledVersion = m_BezierPath.version();
  }
  return *m_VertexPath;
}

}  // namespace engine
