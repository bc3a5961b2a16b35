/*
 * Adds up wallet gains and counts them up on the success screen. From Awake on, the wallet
 * handlers feed running totals; the screen's show event copies these as targets and notes the
 * time, and Update eases the shown figures up to them. Gains that arrive later do not alter a
 * count under way.
 */
#include "game/screens/earnings_tally.h"

#include <string>

#include "game/base/wallet.h"
#include "game/screens/success_view.h"
#include "platform/assets/field_visitor.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"

namespace game {

void EarningsTally::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_CoinsText", m_CoinsText);
  v.Field("m_GemsText", m_GemsText);
  v.Field("m_CountDelay", m_CountDelay);
  v.Field("m_CountDuration", m_CountDuration);
}

void EarningsTally::Awake() {
  SuccessView::OnShow.Add(this, &EarningsTally::OnScreenShown);
  Wallet::onSoftCurrencyChanged.Add(this, &EarningsTally::OnSoftCurrencyChanged);
  Wallet::onHardCurrencyChanged.Add(this, &EarningsTally::OnHardCurrencyChanged);
  Show(0, 0);
}

// Undoes each subscription made in Awake, as the events belong to classes and can outlast this
// object.
void EarningsTally::OnDestroy() {
  SuccessView::OnShow.Remove(this, &EarningsTally::OnScreenShown);
  Wallet::onSoftCurrencyChanged.Remove(this, &EarningsTally::OnSoftCurrencyChanged);
  Wallet::onHardCurrencyChanged.Remove(this, &EarningsTally::OnHardCurrencyChanged);
}

// Spending is not part of what the level paid.
void EarningsTally::OnSoftCurrencyChanged(int, int change) {
  if (change > 0)
    m_EarnedCoins += change;
}

void EarningsTally::OnHardCurrencyChanged(int, int change) {
  if (change > 0)
    m_EarnedGems += change;
}

void EarningsTally::OnScreenShown() {
  m_Coins = m_EarnedCoins;
  m_Gems = m_EarnedGems;
  m_StartedAt = engine::Time::time;
  m_Counting = true;
  Show(0, 0);
}

void EarningsTally::Update() {
  if (!m_Counting)
    return;
  // Negative during the delay; the clamp turns that into 0, so the figures stay at +0.
  const float elapsed = engine::Time::time - m_StartedAt - m_CountDelay;
  // A duration of 0 or less skips the division and jumps to the total once the delay is over.
  const float t = m_CountDuration > 0 ? engine::Mathf::Clamp01(elapsed / m_CountDuration)
                                      : (elapsed >= 0 ? 1.0f : 0.0f);
  // Fast at first, settling on the total.
  const float eased = 1 - (1 - t) * (1 - t);
  // Halfway through, eased is 1 - 0.5 * 0.5 = 0.75, so 200 coins show as +150.
  Show(engine::Mathf::RoundToInt(eased * static_cast<float>(m_Coins)),
       engine::Mathf::RoundToInt(eased * static_cast<float>(m_Gems)));
  // Tested after showing, so the pass with t = 1 still puts up the full total.
  m_Counting = t < 1;
}

namespace {

// Appended rather than "+" + ...: GCC 12 at -O3 reports a false -Wrestrict on that form.
std::string Earned(int amount) {
  std::string text = "+";
  text.append(std::to_string(amount));
  return text;
}

}  // namespace

// The figures are stored even when a text is not set, so the getters do not depend on the texts.
void EarningsTally::Show(int coins, int gems) {
  m_ShownCoins = coins;
  m_ShownGems = gems;
  if (m_CoinsText)
    m_CoinsText->SetText(Earned(coins));
  if (m_GemsText)
    m_GemsText->SetText(Earned(gems));
}

}  // namespace game
