/*
 * Shows the two balances and lets their containers be moved under another parent and back. Awake
 * must run before a container is lent out, because it records the sibling positions that the Reset
 * methods restore.
 */
#include "game/economy/currency_view.h"

#include <string>

namespace game {

void CurrencyView::Visit(engine::FieldVisitor& v) {
  View::Visit(v);
  v.Field("m_HCContainer", m_HCContainer);
  v.Field("m_SCContainer", m_SCContainer);
  v.Field("m_HCText", m_HCText);
  v.Field("m_SCText", m_SCText);
}

void CurrencyView::Awake() {
  View::Awake();
  m_HCSiblingIndex = m_HCContainer->GetSiblingIndex();
  m_SCSiblingIndex = m_SCContainer->GetSiblingIndex();
}

void CurrencyView::SetSC(int currency) {
  m_SCText->SetText(std::to_string(currency));
}

void CurrencyView::SetHC(int currency) {
  m_HCText->SetText(std::to_string(currency));
}

void CurrencyView::ChangeSCParent(engine::Transform* parentTr) {
  m_SCContainer->SetParent(parentTr);
}

void CurrencyView::ChangeHCParent(engine::Transform* parentTr) {
  m_HCContainer->SetParent(parentTr);
}

void CurrencyView::ResetSCParent() {
  Restore(*m_SCContainer, m_SCSiblingIndex);
}

void CurrencyView::ResetHCParent() {
  Restore(*m_HCContainer, m_HCSiblingIndex);
}

void CurrencyView::Restore(engine::RectTransform& container, int siblingIndex) {
  // The parent is set first because a sibling index counts among the children of the current
  // parent. Both containers return as direct children of this view.
  container.SetParent(transform());
  container.SetSiblingIndex(siblingIndex);
}

}  // namespace game
