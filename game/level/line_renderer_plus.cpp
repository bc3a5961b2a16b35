/*
 * Builds a ribbon mesh from a line of centre points, with two vertices for each point. Generate
 * finds or adds the mesh components, walks the points once and hands the finished mesh to the
 * filter. m_Positions and m_Thickness must be set before the call, as LevelGenerator does.
 */
#include "game/level/line_renderer_plus.h"

#include <memory>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/mesh/mesh.h"

namespace game {

using engine::Vector3;

void LineRendererPlus::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_MeshFilter", m_MeshFilter);
  v.Field("m_MeshRenderer", m_MeshRenderer);
  v.Field("m_Thickness", m_Thickness);
  v.Field("m_Positions", m_Positions);
}

void LineRendererPlus::Generate() {
  // This also protects n - 1 below, which is unsigned and would wrap round for an empty list.
  if (m_Positions.empty()) {
    engine::Log::Error("LineRendererPlus \"" + gameObject()->name() +
                       "\": m_Positions is empty; a ribbon needs at least one point");
    return;
  }
  m_MeshFilter = GetComponent<engine::MeshFilter>();
  if (!m_MeshFilter)
    m_MeshFilter = gameObject()->AddComponent<engine::MeshFilter>();
  m_MeshRenderer = GetComponent<engine::MeshRenderer>();
  if (!m_MeshRenderer)
    m_MeshRenderer = gameObject()->AddComponent<engine::MeshRenderer>();

  auto mesh = std::make_shared<engine::Mesh>("Line");
  const size_t n = m_Positions.size();
  const float t = m_Thickness;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<engine::Vector2> uv;
  vertices.reserve(2 * n);
  uv.reserve(2 * n);
  // Each gap between points takes two triangles, so 4 points need 18 indices.
  triangles.reserve(6 * (n - 1));
  Vector3 previous = m_Positions[0];
  float along = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = m_Positions[i];
    // Pointing backwards makes the cross product with up give the right-hand side, matching the
    // first point's fixed side.
    const Vector3 delta = previous - p;  // backwards along the line
    // Each cross-section is square to the segment arriving at it; the first has none.
    const Vector3 side =
        i == 0 ? Vector3::right() : Vector3::Cross(delta, Vector3::up()).normalized();
    // At the first point delta is zero. With a half-width of 2 and points 3 apart, the texture
    // coordinate along the ribbon runs 0, 1.5, 3.
    along += delta.magnitude();
    vertices.push_back(p - side * t);
    uv.push_back({0, along / t});
    vertices.push_back(p + side * t);
    uv.push_back({1, along / t});
    if (i < n - 1) {
      // Point i owns vertices 2i on the left and 2i + 1 on the right. For i = 2 the triangles are
      // 5, 4, 7 and 4, 6, 7.
      const int k = 2 * static_cast<int>(i);
      // Clockwise seen from above: the ribbon faces up.
      triangles.insert(triangles.end(), {k + 1, k, k + 3, k, k + 2, k + 3});
    }
    previous = p;
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUV(std::move(uv));
  mesh->RecalculateNormals();
  m_MeshFilter->SetSharedMesh(std::move(mesh));
}

}  // namespace game
