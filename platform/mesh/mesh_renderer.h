#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/mesh/material.h"

namespace engine {

// Draws its object's MeshFilter mesh with a material while enabled.
class MeshRenderer : public Behaviour {
 public:
  Ref<Material> m_Material;

  void Visit(FieldVisitor& v) override;

  Ref<Material> material() const { return m_Material; }
  void SetMaterial(Ref<Material> material) { m_Material = std::move(material); }
};

}  // namespace engine
