/*
 * Holds the colour, pointer flag and rectangle access that drawn elements share. EffectiveColor
 * fades a copy, so the stored alpha stays: 0.8 under a group of 0.5 gives 0.4.
 */
#include "platform/ui/graphic.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Graphic::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Color", m_Color);
  v.Field("m_RaycastTarget", m_RaycastTarget);
}

RectTransform* Graphic::rectTransform() const {
  return ObjectCast<RectTransform>(transform());
}

Color Graphic::EffectiveColor() const {
  Color color = m_Color;
  color.a *= CanvasGroup::EffectiveAlpha(*gameObject());
  return color;
}

void Graphic::Awake() {
  // Only reported, not stopped: users of rectTransform() still have to check for null.
  if (!rectTransform())
    Log::Error(TypeName() + " on \"" + gameObject()->name() +
               "\": needs a RectTransform, found a plain Transform");
}

}  // namespace engine
