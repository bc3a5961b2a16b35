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

void CurrencyView::SetSC(int _Currency) {
  m_SCText->SetText(std::to_string(_Currency));
}

void CurrencyView::SetHC(int _Currency) {
  m_HCText->SetText(std::to_string(_Currency));
}

void CurrencyView::ChangeSCParent(engine::Transform* _ParentTr) {
  m_SCContainer->SetParent(_ParentTr);
}

void CurrencyView::ChangeHCParent(engine::Transform* _ParentTr) {
  m_HCContainer->SetParent(_ParentTr);
}

void CurrencyView::ResetSCParent() {
  Restore(*m_SCContainer, m_SCSiblingIndex);
}

void CurrencyView::ResetHCParent() {
  Restore(*m_HCContainer, m_HCSiblingIndex);
}

void CurrencyView::Restore(engine::RectTransform& _Container, int _SiblingIndex) {
  _Container.SetParent(transform());
  _Container.SetSiblingIndex(_SiblingIndex);
}

}  // namespace game
