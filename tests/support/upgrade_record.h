#pragma once

#include <stdexcept>
#include <string>

#include "game/economy/incremental_manager.h"

namespace testsupport {

// The running scene's upgrade record with `key`, from either catalogue.
inline game::IncrementalData& UpgradeRecord(const std::string& key) {
  for (const auto* list : {&game::IncrementalManager::Instance()->HCIncrementals(),
                           &game::IncrementalManager::Instance()->SCIncrementals()}) {
    for (const auto& record : *list) {
      if (record->m_Key == key)
        return *record;
    }
  }
  throw std::runtime_error("no upgrade " + key);
}

}  // namespace testsupport
