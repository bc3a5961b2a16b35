/*
 * Dresses one reel picture and, once ActivateSunshaft has been called, turns its glow each frame,
 * scaled by frame time.
 */
#include "game/screens/bonus_item.h"

#include "platform/assets/field_visitor.h"
#include "platform/loop/time.h"

namespace game {

void BonusItem::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Icon", m_Icon);
  v.Field("m_Desc", m_Desc);
  v.Field("m_Sunshaft", m_Sunshaft);
  v.Field("m_SunshaftRotSpeed", m_SunshaftRotSpeed);
}

void BonusItem::Update() {
  if (m_HasSunshaft)
    m_Sunshaft->transform()->Rotate({0, 0, m_SunshaftRotSpeed * engine::Time::deltaTime});
}

void BonusItem::Init(engine::Sprite* icon, const std::string& desc) {
  m_Icon->SetSprite(icon);
  m_Desc->SetText(desc);
  // BonusScrolling calls Init on every refresh, so a glow lit before the last refresh would be put
  // out again.
  m_Sunshaft->SetActive(false);
}

void BonusItem::ActivateSunshaft() {
  m_HasSunshaft = true;
  m_Sunshaft->SetActive(true);
}

}  // namespace game
