/*
 * Visits the base class's fields, then the material; m_Flash and m_DrawScale stay out.
 */
#include "platform/mesh/mesh_renderer.h"

#include "platform/assets/field_visitor.h"

namespace engine {

void MeshRenderer::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Material", m_Material);
}

}  // namespace engine
