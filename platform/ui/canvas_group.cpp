/*
 * Answers what the canvas groups around an element add up to by climbing from its transform to the
 * root at every question. Nothing is cached, so a change to a group counts from the next call. The
 * three hierarchy queries share that climb and start from 1, true and true, which is also the
 * answer for an element with no enabled group above it.
 */
#include "platform/ui/canvas_group.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace engine {
namespace {

// Calls visit on every enabled group from the element up to the root.
template <class Visit>
void ForEachGroupAbove(const GameObject& element, Visit visit) {
  for (const Transform* t = element.transform(); t; t = t->parent()) {
    t->gameObject()->ForEachComponent<CanvasGroup>([&visit](const CanvasGroup* group) {
      if (group->enabled())
        visit(*group);
    });
  }
}

}  // namespace

void CanvasGroup::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Alpha", m_Alpha);
  v.Field("m_Interactable", m_Interactable);
  v.Field("m_BlocksRaycasts", m_BlocksRaycasts);
}

float CanvasGroup::alpha() const {
  // Clamped on reading too, since loaded data or a direct write to the public field can leave any
  // number: 1.5 reads as 1.
  return Mathf::Clamp01(m_Alpha);
}

void CanvasGroup::SetAlpha(float alpha) {
  m_Alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& element) {
  float alpha = 1.0f;
  ForEachGroupAbove(element, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
  return alpha;
}

bool CanvasGroup::IsInteractableInHierarchy(const GameObject& element) {
  bool interactable = true;
  ForEachGroupAbove(element,
                    [&](const CanvasGroup& group) { interactable &= group.m_Interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject& element) {
  bool blocks = true;
  ForEachGroupAbove(element, [&](const CanvasGroup& group) { blocks &= group.m_BlocksRaycasts; });
  return blocks;
}

}  // namespace engine
