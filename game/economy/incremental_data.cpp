/*
 * Works out an upgrade's price, value, text and buyability from its settings and a step. GetStep
 * is the usual start: callers pass its result on to the other methods, which use the step they are
 * given. Both reads of saved progress, the step and the balance, go through ReadSaved, which keeps
 * the last result until the preferences change. StepUp moves the saved step and charges nothing,
 * so payment is the caller's part.
 */
#include "game/economy/incremental_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "game/base/save_manager.h"
#include "platform/assets/field_visitor.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace game {

void IncrementalData::Visit(engine::FieldVisitor& v) {
  v.Field("m_Order", m_Order);
  v.Field("m_Key", m_Key);
  v.Field("m_NameText", m_NameText);
  v.Field("m_Icon", m_Icon);
  v.Field("m_IsSoftCurrency", m_IsSoftCurrency);
  v.Field("m_CurrencyIcon", m_CurrencyIcon);
  v.Field("m_BasePrice", m_BasePrice);
  v.Field("m_BaseValue", m_BaseValue);
  v.Field("m_ValueOffset", m_ValueOffset);
  v.Field("m_ValueFormat", m_ValueFormat);
  v.Field("m_MaxStep", m_MaxStep);
  v.Field("m_Factor", m_Factor);
}

// The change counter is taken before the read, so if the read itself changed the preferences, the
// next call reads again. Counter, save manager and key must all match, or a value read under
// another key could be returned.
template <class Read>
int IncrementalData::ReadSaved(SavedRead& kept, const SaveManager& save, std::string_view key,
                               Read read) {
  const std::uint64_t now = engine::Preferences::changes();
  if (kept.at != now || kept.save != save.GetInstanceID() || kept.key != key) {
    kept.value = read(save);
    kept.at = now;
    kept.save = save.GetInstanceID();
    kept.key.assign(key);
  }
  return kept.value;
}

int IncrementalData::GetStep() const {
  const int saved =
      ReadSaved(m_SavedStep, *SaveManager::Instance(), m_Key,
                [this](const SaveManager& save) { return save.GetIncrementalStep(m_Key); });
  const int most = MostStep();
  if (saved <= most)
    return saved;
  // One warning per key and saved step: the step is read every frame.
  static std::set<std::string> warned;
  const std::string problem = "\"" + m_Key + "\" step " + std::to_string(saved) + " gives " +
                              std::to_string(m_BaseValue + std::int64_t{saved} * m_ValueOffset) +
                              ", more than the most of " + std::to_string(kMostValue) +
                              "; reading it as step " + std::to_string(most);
  if (warned.insert(problem).second)
    engine::Log::Warning("IncrementalData: " + problem);
  return most;
}

// Bounded by kMostValue and not by m_MaxStep, which is how a bonus can pass the last step on sale.
void IncrementalData::StepUp() const {
  if (GetStep() < MostStep())
    SaveManager::Instance()->NextIncrementalStep(m_Key);
}

// With base 10 and offset 5 the division gives step 407, whose value is 2045; step 408 would reach
// 2050. A value that never grows needs no bound, and a base above the limit gives step 0.
int IncrementalData::MostStep() const {
  if (m_ValueOffset <= 0)
    return std::numeric_limits<int>::max();
  return static_cast<int>(
      std::max<std::int64_t>(0, (kMostValue - std::int64_t{m_BaseValue}) / m_ValueOffset));
}

// A last step of -1 means there is none; with 5, step 4 can still be bought and step 5 cannot.
bool IncrementalData::IsMax(int step) const {
  return m_MaxStep != -1 && step >= m_MaxStep;
}

bool IncrementalData::IsBuyable(int step) const {
  if (IsMax(step))
    return false;
  if (m_BuyableCondition && !m_BuyableCondition())
    return false;
  const int price = GetPrice(step);
  const int balance =
      ReadSaved(m_SavedBalance, *SaveManager::Instance(),
                m_IsSoftCurrency ? SaveManager::c_SoftCurrencyKey : SaveManager::c_HardCurrencyKey,
                [this](const SaveManager& save) {
                  return m_IsSoftCurrency ? save.GetSoftCurrency() : save.GetHardCurrency();
                });
  return balance >= price;
}

int IncrementalData::GetPrice(int step) const {
  // Base 100 and factor 1.5 give 337.5 at step 3, so a price of 338.
  const float growth = std::pow(m_Factor, static_cast<float>(step));
  const float price = std::ceil(growth * static_cast<float>(m_BasePrice));
  // An endless upgrade outgrows an int after a few dozen steps; it must not turn cheap.
  constexpr float kLargest = static_cast<float>(std::numeric_limits<int>::max());
  // As a float the largest int becomes 2147483648, one more than an int holds, so equality is
  // refused too; the negated test also catches a NaN.
  if (!(price < kLargest))
    return std::numeric_limits<int>::max();
  return static_cast<int>(price);
}

// Bonuses step an upgrade past its last step, so a value can outgrow an int; it stays at
// the largest one instead of wrapping round.
int IncrementalData::GetValue(int step) const {
  const std::int64_t value = m_BaseValue + std::int64_t{step} * m_ValueOffset;
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A format of "+@%" and a value of 15 give "+15%".
std::string IncrementalData::GetFormatedValue(int step) const {
  const std::string value = std::to_string(GetValue(step));
  std::string text;
  for (char c : m_ValueFormat) {
    if (c == '@')
      text += value;
    else
      text += c;
  }
  return text;
}

void IncrementalData::SetBuyableCondition(BuyableCondition condition) {
  m_BuyableCondition = std::move(condition);
}

}  // namespace game
