/*
 * Draws one upgrade card and forwards its taps. Init sets the fixed parts and the index, Refresh
 * the changing ones, and OnButtonTap hands the index to the shared view.
 */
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

void IncrementalButton::Init(int index, const IncrementalData& data) {
  m_Index = index;
  m_NameText->SetText(data.m_NameText);
  m_Icon->SetSprite(data.m_Icon.get());
  m_CurrencyIcon->SetSprite(data.m_CurrencyIcon.get());
}

void IncrementalButton::Refresh(int step, int price, const std::string& value, bool isBuyable,
                                bool isMax) {
  if (isMax) {
    // At the maximum the price is hidden and its text left as it was; the other branch shows it
    // again with a new price.
    m_StepText->SetText("MAX");
    m_Button->SetInteractable(false);
    m_PriceContainer->SetActive(false);
  } else {
    // Steps count from 0 but levels from 1, so step 0 reads "LVL 1".
    m_StepText->SetText("LVL " + std::to_string(step + 1));
    m_Button->SetInteractable(isBuyable);
    m_PriceContainer->SetActive(true);
    m_PriceText->SetText(std::to_string(price));
  }
  m_ValueText->SetText(value);
  m_Shown = Shown{step, price, isBuyable, isMax};
}

// Compares with what Refresh last stored. The value text is not part of it, so a change in that
// text alone goes unnoticed.
bool IncrementalButton::Shows(int step, int price, bool isBuyable, bool isMax) const {
  return m_Shown == Shown{step, price, isBuyable, isMax};
}

void IncrementalButton::OnButtonTap() {
  IncrementalView::Instance()->OnButtonTap(m_Index);
}

}  // namespace game
