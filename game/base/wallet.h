#pragma once

#include "platform/event/event.h"
#include "platform/prefs/commit.h"

namespace game {

// The player's coins (soft currency) and gems (hard currency), kept in the save. Earnings
// arrive with pickups, many a second: they reach the file once per frame. Spending goes with
// a purchase and reaches it at once. Each change is announced after it is made, with the new
// balance and the amount asked (negative for spending), so whatever shows, counts or prices
// against the balances follows.
class Wallet {
 public:
  using Changed = engine::Event<int /*balance*/, int /*change*/>;
  // Static, as they outlive reloads of the game scene; listeners leave at teardown.
  static inline Changed onSoftCurrencyChanged;
  static inline Changed onHardCurrencyChanged;

  static int SoftCurrency();
  static int HardCurrency();
  static void EarnSoftCurrency(int amount);
  static void EarnHardCurrency(int amount);
  static void SpendSoftCurrency(int amount);
  static void SpendHardCurrency(int amount);

 private:
  static void Change(bool isSoftCurrency, int amount, engine::Commit commit);
};

}  // namespace game
