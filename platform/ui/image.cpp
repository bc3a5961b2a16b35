/*
 * Adds a sprite and a partial fill to a graphic, clamping the fill on reading as well as on
 * writing.
 */
#include "platform/ui/image.h"

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Image::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("m_Sprite", m_Sprite);
  v.Field("m_FillAmount", m_FillAmount);
  v.Field("m_FillMethod", m_FillMethod);
}

float Image::fillAmount() const {
  return Mathf::Clamp01(m_FillAmount);
}

void Image::SetFillAmount(float amount) {
  m_FillAmount = Mathf::Clamp01(amount);
}

Rect Image::FilledRect() const {
  RectTransform* own = rectTransform();
  if (!own)
    return {};
  Rect area = own->rect();
  // The rectangle starts at its bottom-left corner, so shrinking its size alone is enough: 200
  // wide at 0.25 keeps the left 50.
  if (m_FillMethod == FillMethod::HORIZONTAL)
    area.width *= fillAmount();
  else if (m_FillMethod == FillMethod::VERTICAL)
    area.height *= fillAmount();
  return area;
}

}  // namespace engine
