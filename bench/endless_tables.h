#pragma once

#include <memory>

#include "game/flow/unit_data.h"

namespace bench {

// Level-0 templates only, so that 60 units stay 60 units, and life enough that nobody dies:
// a fight stays at full size for as long as a benchmark runs.
inline std::unique_ptr<game::UnitData> EndlessTables(const game::UnitData& shipped) {
  auto tables = std::make_unique<game::UnitData>();
  tables->m_CloseAllyUnits = {shipped.m_CloseAllyUnits.front()};
  tables->m_DistantAllyUnits = {shipped.m_DistantAllyUnits.front()};
  tables->m_CloseEnemyUnits = {shipped.m_CloseEnemyUnits.front()};
  tables->m_DistantEnemyUnits = {shipped.m_DistantEnemyUnits.front()};
  tables->m_CloseUnitLife = tables->m_DistantUnitLife = {1'000'000'000};
  tables->m_CloseUnitDamage = tables->m_DistantUnitDamage = {1};
  return tables;
}

}  // namespace bench
