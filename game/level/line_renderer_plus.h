#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"

namespace game {

// Turns a polyline on the ground into a flat ribbon of constant width, facing up. Texture
// coordinates run across from 0 to 1 and along in units of the half-width, so a texture tiles
// at the same density on a path of any length.
class LineRendererPlus : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshFilter> m_MeshFilter;
  engine::Ref<engine::MeshRenderer> m_MeshRenderer;
  float m_Thickness = 0;                     // half the width
  std::vector<engine::Vector3> m_Positions;  // the centre line in this object's space

  void Visit(engine::FieldVisitor& v) override;

  // Builds the mesh "Line" once from the points; it needs at least one.
  void Generate();
};

}  // namespace game
