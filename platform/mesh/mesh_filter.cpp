/*
 * Visits the shape, size and centre but not m_Mesh; sharedMesh tests m_Mesh first, so a mesh set
 * in code hides the described shape.
 */
#include "platform/mesh/mesh_filter.h"

#include "platform/assets/field_visitor.h"
#include "platform/mesh/procedural_meshes.h"

namespace engine {

void MeshFilter::Visit(FieldVisitor& v) {
  Component::Visit(v);
  v.Field("m_Shape", m_Shape);
  v.Field("m_Size", m_Size);
  v.Field("m_Center", m_Center);
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
  if (m_Mesh)
    return m_Mesh;
  if (m_Shape == MeshShape::NONE)
    return nullptr;
  return ProceduralMeshes::Shared(m_Shape, m_Size, m_Center);
}

}  // namespace engine
