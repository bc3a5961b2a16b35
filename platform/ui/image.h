#pragma once

#include <array>

#include "platform/assets/field_visitor.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace engine {

// A sprite (or plain colour) stretched over the element's rectangle. Only the fraction
// m_FillAmount of it shows: from the left (HORIZONTAL), from the bottom (VERTICAL), or
// as a clockwise sector from the top (RADIAL) — enough for life bars and timers.
class Image : public Graphic {
 public:
  enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL };

  Ref<Sprite> m_Sprite;
  float m_FillAmount = 1.0f;
  FillMethod m_FillMethod = FillMethod::HORIZONTAL;

  void Visit(FieldVisitor& v) override;

  Sprite* sprite() const { return m_Sprite.get(); }
  void SetSprite(Sprite* sprite) { m_Sprite = sprite; }
  // Always within [0, 1], whatever the data held.
  float fillAmount() const;
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { m_FillMethod = method; }

  // The part of rect() that a linear fill covers; the whole rectangle for RADIAL, whose
  // sector the renderer cuts by fillAmount().
  Rect FilledRect() const;
};

template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::array names{"HORIZONTAL", "VERTICAL", "RADIAL"};
};

}  // namespace engine
