/*
 * Sends earnings and spending through one signed change to the balance held by the scene's
 * SaveManager, then raises the event for that currency. Without a SaveManager, balances read as 0
 * and changes are logged and dropped, with no event.
 */
#include "game/base/wallet.h"

#include <cstdint>

#include "game/base/save_manager.h"
#include "platform/log/log.h"

namespace game {

int Wallet::SoftCurrency() {
  const SaveManager* save = SaveManager::Instance();
  return save ? save->GetSoftCurrency() : 0;
}

int Wallet::HardCurrency() {
  const SaveManager* save = SaveManager::Instance();
  return save ? save->GetHardCurrency() : 0;
}

void Wallet::EarnSoftCurrency(int amount) {
  Change(true, amount, engine::Commit::AtFrameEnd);
}

void Wallet::EarnHardCurrency(int amount) {
  Change(false, amount, engine::Commit::AtFrameEnd);
}

void Wallet::SpendSoftCurrency(int amount) {
  // Takes the price as a positive number; the sign is turned here.
  Change(true, -amount, engine::Commit::Now);
}

void Wallet::SpendHardCurrency(int amount) {
  Change(false, -amount, engine::Commit::Now);
}

void Wallet::Change(bool isSoftCurrency, int amount, engine::Commit commit) {
  SaveManager* save = SaveManager::Instance();
  // A scene built for one subsystem may hold no save; a pickup landing there pays nothing.
  if (!save) {
    engine::Log::Error("Wallet: no SaveManager in the scene; a change of " +
                       std::to_string(amount) + " is not kept");
    return;
  }
  if (isSoftCurrency) {
    save->SetSoftCurrency(std::int64_t{save->GetSoftCurrency()} + amount, commit);
    // The balance is read back because the save may have clamped it: spending 50 from 30 announces
    // a balance of 0 with a change of -50.
    onSoftCurrencyChanged.Raise(save->GetSoftCurrency(), amount);
  } else {
    save->SetHardCurrency(std::int64_t{save->GetHardCurrency()} + amount, commit);
    onHardCurrencyChanged.Raise(save->GetHardCurrency(), amount);
  }
}

}  // namespace game
