/*
 * Hands the life value unscaled to the fill image; without an image the call does nothing.
 */
#include "game/combat/life_bar.h"

#include "platform/assets/field_visitor.h"
#include "platform/ui/image.h"

namespace game {

void LifeBar::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_FillBar", m_FillBar);
}

void LifeBar::SetLifePercent(float percent) {
  if (m_FillBar)
    m_FillBar->SetFillAmount(percent);
}

}  // namespace game
