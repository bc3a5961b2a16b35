#pragma once

#include <string>

#include "game/flow/save_manager.h"
#include "platform/log/log.h"

namespace testsupport {

// Watches what the level run manager is asked to do with the balances. Until its balance
// operations are wired they only log that they are not; a request then shows as that line
// and leaves the balance alone. Once wired, it shows as the change of the saved balance.
class BalanceProbe {
 public:
  explicit BalanceProbe(const game::SaveManager& save)
      : m_Save(save), m_Soft(save.GetSoftCurrency()), m_Hard(save.GetHardCurrency()) {}

  // One request of the operation ("SpendSoftCurrency", "EarnHardCurrency", ...) that changes
  // its balance by `change`, and nothing asked of the other balance.
  bool AskedOnce(const std::string& operation, int change) const {
    const bool soft = operation.find("Soft") != std::string::npos;
    const int changed = soft ? SoftChange() : HardChange();
    const int other = soft ? HardChange() : SoftChange();
    const int logged = Requests(operation);
    const bool seen = (logged == 0 && changed == change) || (logged == 1 && changed == 0);
    return seen && other == 0 && TotalRequests() == logged;
  }
  bool NothingAsked() const {
    return TotalRequests() == 0 && SoftChange() == 0 && HardChange() == 0;
  }

  int SoftChange() const { return m_Save.GetSoftCurrency() - m_Soft; }
  int HardChange() const { return m_Save.GetHardCurrency() - m_Hard; }

 private:
  int Requests(const std::string& operation) const {
    return m_Log.Count(engine::LogLevel::Error, "GameManager::" + operation + " is not wired yet");
  }
  int TotalRequests() const {
    return Requests("SpendSoftCurrency") + Requests("SpendHardCurrency") +
           Requests("EarnSoftCurrency") + Requests("EarnHardCurrency");
  }

  engine::LogCapture m_Log;
  const game::SaveManager& m_Save;
  int m_Soft;
  int m_Hard;
};

}  // namespace testsupport
