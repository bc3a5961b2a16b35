#pragma once

#include <memory>

#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "platform/assets/asset_database.h"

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

// Endless tables over the shipped templates, which point at them: units read their life when
// they are created.
inline std::unique_ptr<game::UnitData> EndlessShippedTables() {
  auto tables = EndlessTables(*engine::AssetDatabase::Load<game::UnitData>("units/unit_data.json"));
  tables->m_CloseAllyUnits.front()->m_UnitData = tables.get();
  tables->m_DistantAllyUnits.front()->m_UnitData = tables.get();
  tables->m_CloseEnemyUnits.front()->m_UnitData = tables.get();
  tables->m_DistantEnemyUnits.front()->m_UnitData = tables.get();
  return tables;
}

}  // namespace bench
