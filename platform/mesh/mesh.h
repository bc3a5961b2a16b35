#pragma once

#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// Triangles over a vertex list, with texture coordinates and per-vertex normals.
// A triangle's front is the side from which its corners run clockwise, which in our
// left-handed axes is the side Cross(b - a, c - a) points to.
class Mesh {
 public:
  explicit Mesh(std::string name = "") : m_Name(std::move(name)) {}

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  const std::vector<Vector3>& vertices() const { return m_Vertices; }
  // Refused (with an error) when the current triangles index past the new vertices.
  bool SetVertices(std::vector<Vector3> vertices);
  // Three indices per triangle, each naming a vertex; anything else is refused.
  const std::vector<int>& triangles() const { return m_Triangles; }
  bool SetTriangles(std::vector<int> triangles);
  // One texture coordinate per vertex, or none; anything else is refused.
  const std::vector<Vector2>& uv() const { return m_UV; }
  bool SetUV(std::vector<Vector2> uv);

  const std::vector<Vector3>& normals() const { return m_Normals; }
  // Each vertex gets the normalised, area-weighted sum of the front normals of its triangles.
  void RecalculateNormals();

 private:
  bool Refuse(const std::string& problem) const;

  std::string m_Name;
  std::vector<Vector3> m_Vertices;
  std::vector<int> m_Triangles;
  std::vector<Vector2> m_UV;
  std::vector<Vector3> m_Normals;
  int m_HighestIndex = -1;
};

}  // namespace engine
