#include <algorithm>
#include <cstdint>
#include <string>

#include "game/base/progression_data.h"
#include "game/combat/ally_group.h"
#include "game/combat/combat_data_rules.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_data.h"
#include "game/economy/incremental_data.h"
#include "game/economy/incremental_manager.h"
#include "game/flow/data_rules.h"
#include "game/flow/game_manager.h"
#include "game/level/level_generator.h"
#include "packages/custom/point_generator.h"
#include "platform/assets/asset_database.h"

namespace game {
namespace {

using engine::DataReport;

const IncrementalData* FindUpgrade(const char* resourcePath, const std::string& key) {
  for (const IncrementalData* record :
       engine::AssetDatabase::LoadAll<IncrementalData>(resourcePath)) {
    if (record->m_Key == key)
      return record;
  }
  return nullptr;
}

// The most level-0 units of one kind an army gets: the permanent upgrade's value at its last
// step, where a step bought on the menu adds its unit at once (so it counts at least one),
// plus one unit per purchase of the in-level upgrade. -1 when either has no last step.
std::int64_t LargestArmy(const IncrementalData& permanent, const IncrementalData& inLevel) {
  if (permanent.m_MaxStep < 0 || inLevel.m_MaxStep < 0)
    return -1;
  return std::int64_t{permanent.m_BaseValue} +
         std::int64_t{permanent.m_MaxStep} * std::max(permanent.m_ValueOffset, 1) +
         inLevel.m_MaxStep;
}

struct ArmyKind {
  const char* name;
  const char* permanentKey;
  const char* inLevelKey;
  size_t templates;
};

void CheckAllySlots(const AllyGroup& army, const std::string& file, const std::string& field,
                    DataReport& report) {
  for (size_t index = 0; index < army.m_Generators.size(); ++index) {
    if (army.m_Generators[index])
      CheckSlotDistances(*army.m_Generators[index], file, field,
                         "m_Generators/" + std::to_string(index), report);
  }
  if (!army.m_UnitData)
    return;
  const ArmyKind kinds[] = {
      {"close", "HC_Dino", "SC_Dino", army.m_UnitData->m_CloseAllyUnits.size()},
      {"distant", "HC_Archer", "SC_Archer", army.m_UnitData->m_DistantAllyUnits.size()}};
  for (int index = 0; index < 2; ++index) {
    const ArmyKind& kind = kinds[index];
    const IncrementalData* permanent =
        FindUpgrade(IncrementalManager::c_HCResourcePath, kind.permanentKey);
    const IncrementalData* inLevel =
        FindUpgrade(IncrementalManager::c_SCResourcePath, kind.inLevelKey);
    // A missing key is reported with the catalogue; without a last step no size is largest.
    const std::int64_t units = permanent && inLevel ? LargestArmy(*permanent, *inLevel) : -1;
    if (units < 0)
      continue;
    const std::int64_t largest = LargestMergedCount(units, static_cast<int>(kind.templates));
    const bool hasGenerator =
        index < static_cast<int>(army.m_Generators.size()) && army.m_Generators[index];
    const std::int64_t slots =
        hasGenerator ? static_cast<std::int64_t>(army.m_Generators[index]->m_Points.size()) : 0;
    if (slots < largest)
      report.Add(file, field,
                 "expected an army template whose m_Generators/" + std::to_string(index) +
                     " has at least " + std::to_string(largest) + " slots for the largest " +
                     kind.name + " army of \"" + kind.permanentKey + "\" and \"" + kind.inLevelKey +
                     "\", found " + std::to_string(slots));
  }
}

}  // namespace

void CheckCombatData(const engine::Scene& gameScene, DataReport& report) {
  for (const UnitData* data : engine::AssetDatabase::LoadedAssets<UnitData>())
    CheckUnitData(*data, report);
  const LevelGenerator* generator = gameScene.FindObjectOfType<LevelGenerator>();
  // Ranges beyond their bounds are reported with the progression; no formation fits them.
  if (generator && generator->m_EnemyGroup && generator->m_ProgressionData &&
      generator->m_ProgressionData->HasBoundedRanges())
    CheckEnemyGroupSlots(*generator->m_EnemyGroup, *generator->m_ProgressionData,
                         generator->DataFile(), "LevelGenerator.m_EnemyGroup", report);
  const GameManager* manager = gameScene.FindObjectOfType<GameManager>();
  if (manager && manager->m_AllyGroupPrefab)
    CheckAllySlots(*manager->m_AllyGroupPrefab, "scenes/" + gameScene.name() + ".json",
                   "GameManager.m_AllyGroupPrefab", report);
}

}  // namespace game
