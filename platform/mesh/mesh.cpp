/*
 * Keeps a mesh's triangles within its vertex list by checking each new list before storing it, so
 * a refused call logs, returns false and changes nothing. Vertices go in first, because triangles
 * and texture coordinates are checked against them; RecalculateNormals then works from what is
 * stored.
 */
#include "platform/mesh/mesh.h"

#include <algorithm>

#include "platform/log/log.h"

namespace engine {

bool Mesh::Refuse(const std::string& problem) const {
  Log::Error("Mesh \"" + m_Name + "\": " + problem);
  return false;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  // With no triangles m_HighestIndex is -1, so even an empty list passes. With a highest index of
  // 7, eight vertices pass and seven are refused.
  if (m_HighestIndex >= static_cast<int>(vertices.size()))
    return Refuse("its triangles index vertex " + std::to_string(m_HighestIndex) + " but only " +
                  std::to_string(vertices.size()) + " vertices were given");
  m_Vertices = std::move(vertices);
  // The old normals belong to the old positions; the list stays empty until RecalculateNormals
  // runs.
  m_Normals.clear();
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    return Refuse("expected three indices per triangle, found " + std::to_string(triangles.size()) +
                  " indices");
  const int vertexCount = static_cast<int>(m_Vertices.size());
  for (int index : triangles) {
    if (index < 0 || index >= vertexCount)
      return Refuse("triangle index " + std::to_string(index) + " names no vertex (" +
                    std::to_string(vertexCount) + " vertices)");
  }
  // Must run before the move empties `triangles`; an empty list has no maximum to dereference,
  // hence -1.
  m_HighestIndex = triangles.empty() ? -1 : *std::max_element(triangles.begin(), triangles.end());
  m_Triangles = std::move(triangles);
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != m_Vertices.size())
    return Refuse("expected one texture coordinate per vertex (" +
                  std::to_string(m_Vertices.size()) + "), found " + std::to_string(uv.size()));
  m_UV = std::move(uv);
  return true;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(m_Vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < m_Triangles.size(); i += 3) {
    const int a = m_Triangles[i], b = m_Triangles[i + 1], c = m_Triangles[i + 2];
    // The cross product's length is twice the area: larger triangles weigh more.
    Vector3 face = Vector3::Cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  // Not Vector3::Normalize: its cut-off would zero the normals of very small meshes.
  for (Vector3& sum : sums) {
    // A vertex in no triangle, or only in triangles without area, keeps a zero normal instead of
    // being divided by zero.
    if (float length = sum.magnitude(); length > 0.0f)
      sum /= length;
  }
  m_Normals = std::move(sums);
}

}  // namespace engine
