/*
 * Keeps a row of buttons in step with a list of upgrade records. m_Buttons and m_Incrementals are
 * parallel: RegisterIncremental appends to both and ClearButtons empties both, so one index serves
 * for drawing and for taps. Refreshing pulls the current state from each record, while a tap is
 * turned back into a record and handed to the manager, which decides whether it buys.
 */
#include "game/economy/incremental_view.h"

#include "game/economy/incremental_button.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "platform/core/instantiate.h"

namespace game {

void IncrementalView::Visit(engine::FieldVisitor& v) {
  View::Visit(v);
  v.Field("m_ButtonContainer", m_ButtonContainer);
  v.Field("m_ButtonPrefab", m_ButtonPrefab);
  v.Field("m_TutoContainer", m_TutoContainer);
  v.Field("m_GemTuto", m_GemTuto);
  v.Field("m_CoinTuto", m_CoinTuto);
}

void IncrementalView::Awake() {
  View::Awake();
  m_IncrementalManager = IncrementalManager::Instance();
  EnableGemTuto(false);
  EnableCoinTuto(false);
}

void IncrementalView::RegisterIncremental(IncrementalData* data) {
  IncrementalButton* button = engine::Instantiate(*m_ButtonPrefab, m_ButtonContainer.get());
  // The index is the list's size before the push, so the first button gets 0 and matches its later
  // place in both lists.
  button->Init(static_cast<int>(m_Incrementals.size()), *data);
  m_Buttons.push_back(button);
  m_Incrementals.push_back(data);
}

void IncrementalView::ClearButtons() {
  for (const engine::Ref<IncrementalButton>& button : m_Buttons) {
    // A button may already be gone, for instance with its container, so its reference is tested
    // first.
    if (button)
      engine::Destroy(button->gameObject());
  }
  m_Buttons.clear();
  m_Incrementals.clear();
}

// Runs every frame of a level: a button is written again only when what it shows changed.
// Its value text follows from the step alone, since a button keeps its record for life.
void IncrementalView::RefreshButtons() {
  for (size_t i = 0; i < m_Incrementals.size(); ++i) {
    const IncrementalData& record = *m_Incrementals[i];
    const int step = record.GetStep();
    const int price = record.GetPrice(step);
    const bool isBuyable = record.IsBuyable(step);
    const bool isMax = record.IsMax(step);
    IncrementalButton& button = *m_Buttons[i];
    // Checked before formatting, so an unchanged button costs no new value text.
    if (!button.Shows(step, price, isBuyable, isMax))
      button.Refresh(step, price, record.GetFormatedValue(step), isBuyable, isMax);
  }
}

void IncrementalView::OnButtonTap(int index) {
  if (index < 0 || index >= static_cast<int>(m_Incrementals.size()))
    return;
  m_IncrementalManager->OnButtonTap(m_Incrementals[index].get());
}

// Either switch turns the other tutorial's object off, so the two are never shown together, and
// passing false to either one hides both.
void IncrementalView::EnableGemTuto(bool enable) {
  m_TutoContainer->SetActive(enable);
  m_GemTuto->SetActive(enable);
  m_CoinTuto->SetActive(false);
}

void IncrementalView::EnableCoinTuto(bool enable) {
  m_TutoContainer->SetActive(enable);
  m_GemTuto->SetActive(false);
  m_CoinTuto->SetActive(enable);
}

}  // namespace game
