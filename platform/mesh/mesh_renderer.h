#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/mesh/material.h"

namespace engine {

// Draws its object's MeshFilter mesh with a material while enabled. Final, so that the
// many lookups of renderers in a unit's parts a frame are type compares, not casts.
class MeshRenderer final : public Behaviour {
 public:
  Ref<Material> m_Material;
  // Draw-only kicks for game feel, read by the renderer and never by the game: m_Flash mixes
  // the drawn colour toward white (0 none, 1 white); m_DrawScale multiplies the drawn size
  // about the object's own origin. Neither changes the transform or any game state.
  // Runtime only, not designer data.
  float m_Flash = 0.0f;
  float m_DrawScale = 1.0f;

  void Visit(FieldVisitor& v) override;

  Ref<Material> material() const { return m_Material; }
  void SetMaterial(Ref<Material> material) { m_Material = std::move(material); }
};

}  // namespace engine
