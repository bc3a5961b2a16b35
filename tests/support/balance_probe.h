#pragma once

#include <string>

#include "game/base/save_manager.h"

namespace testsupport {

// Watches what the level run manager did to the saved balances since the probe was made.
class BalanceProbe {
 public:
  explicit BalanceProbe(const game::SaveManager& save)
      : m_Save(save), m_Soft(save.GetSoftCurrency()), m_Hard(save.GetHardCurrency()) {}

  // The balance of that operation ("SpendSoftCurrency", "EarnHardCurrency", ...) changed by
  // `change`, and the other balance did not change.
  bool AskedOnce(const std::string& operation, int change) const {
    const bool soft = operation.find("Soft") != std::string::npos;
    const int changed = soft ? SoftChange() : HardChange();
    const int other = soft ? HardChange() : SoftChange();
    return changed == change && other == 0;
  }
  bool NothingAsked() const { return SoftChange() == 0 && HardChange() == 0; }

  int SoftChange() const { return m_Save.GetSoftCurrency() - m_Soft; }
  int HardChange() const { return m_Save.GetHardCurrency() - m_Hard; }

 private:
  const game::SaveManager& m_Save;
  int m_Soft;
  int m_Hard;
};

}  // namespace testsupport
