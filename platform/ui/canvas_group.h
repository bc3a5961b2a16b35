#pragma once

#include "platform/core/behaviour.h"

namespace engine {

class GameObject;

// Fades and locks a whole branch of the interface. Groups nest: on an element the alphas
// of every enabled group above it (itself included) multiply, and it is interactable or
// blocks pointer hits only when every one of them allows it.
class CanvasGroup final : public Behaviour {
 public:
  float m_Alpha = 1.0f;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;

  void Visit(FieldVisitor& v) override;

  // Within [0, 1], whatever the data held.
  float alpha() const;
  void SetAlpha(float alpha);
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

  // What the groups above an element (its own object included) add up to.
  static float EffectiveAlpha(const GameObject& element);
  static bool IsInteractableInHierarchy(const GameObject& element);
  static bool BlocksRaycastsInHierarchy(const GameObject& element);
};

}  // namespace engine
