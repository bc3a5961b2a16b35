#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace engine {

class RectTransform;

// Something drawn in an interface rectangle. With m_RaycastTarget it also catches the
// pointer: the event system hits it when the pointer is inside its screen rectangle.
class Graphic : public Behaviour {
 public:
  Color m_Color = Color::white();
  bool m_RaycastTarget = true;

  void Visit(FieldVisitor& v) override;

  Color color() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

  // Null when the object has no interface rectangle (a data error, reported at creation).
  RectTransform* rectTransform() const;
  // m_Color with its alpha multiplied by the canvas groups above.
  Color EffectiveColor() const;

  void Awake() override;
};

}  // namespace engine
