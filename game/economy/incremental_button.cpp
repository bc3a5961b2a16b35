#include "game/economy/incremental_button.h"

#include "game/economy/incremental_data.h"
#include "game/economy/incremental_view.h"
#include "platform/assets/field_visitor.h"

namespace game {

void IncrementalButton::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_NameText", m_NameText);
  v.Field("m_PriceContainer", m_PriceContainer);
  v.Field("m_CurrencyIcon", m_CurrencyIcon);
  v.Field("m_PriceText", m_PriceText);
  v.Field("m_StepText", m_StepText);
  v.Field("m_Icon", m_Icon);
  v.Field("m_ValueText", m_ValueText);
  v.Field("m_Button", m_Button);
  v.Field("m_Index", m_Index);
}

void IncrementalButton::Init(int _Index, const IncrementalData& _Data) {
  m_Index = _Index;
  m_NameText->SetText(_Data.m_NameText);
  m_Icon->SetSprite(_Data.m_Icon.get());
  m_CurrencyIcon->SetSprite(_Data.m_CurrencyIcon.get());
}

void IncrementalButton::Refresh(int _Step, int _Price, const std::string& _Value, bool _IsBuyable,
                                bool _IsMax) {
  if (_IsMax) {
    m_StepText->SetText("MAX");
    m_Button->SetInteractable(false);
    m_PriceContainer->SetActive(false);
  } else {
    m_StepText->SetText("LVL " + std::to_string(_Step + 1));
    m_Button->SetInteractable(_IsBuyable);
    m_PriceContainer->SetActive(true);
    m_PriceText->SetText(std::to_string(_Price));
  }
  m_ValueText->SetText(_Value);
}

void IncrementalButton::OnButtonTap() {
  IncrementalView::Instance()->OnButtonTap(m_Index);
}

}  // namespace game
