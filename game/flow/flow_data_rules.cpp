/*
 * Checks each loaded ProgressionData and the game scene's GameManager, adding broken rules to the
 * report instead of stopping at the first. For a progression, the checks on single fields come
 * first: maximum levels, ranges, curves, then minimum against maximum ranges. The walks over
 * levels come last, because they call the data's own getters and loop up to twice a maximum level,
 * so they need bounded ranges and playable maximums to finish with a meaningful answer.
 */
#include <algorithm>
#include <string>

#include "game/base/progression_data.h"
#include "game/base/scene_reference_rules.h"
#include "game/combat/ally_group.h"
#include "game/economy/currency.h"
#include "game/flow/data_rules.h"
#include "game/flow/game_manager.h"
#include "platform/assets/asset_database.h"

namespace game {
namespace {

// Problems of the GameManager are filed under this path, while those of a progression go under the
// asset's own path.
constexpr const char* kGameScene = "scenes/Game.json";

std::string Pair(const engine::Vector2Int& pair) {
  // Appended rather than "(" + ...: GCC 12 warns falsely (-Wrestrict) on that form at -O3.
  std::string text = "(";
  text.append(std::to_string(pair.x)).append(", ").append(std::to_string(pair.y)).append(")");
  return text;
}

// A curve that reaches 1 only after this many levels shows no shape to any player, and the
// checks below walk every level up to twice the maximum.
constexpr int kMostMaxLevel = 100000;

// The upper bound also keeps the doubled value used by the walks small: at most 200000, far from
// overflowing an int.
bool IsPlayableMaxLevel(int value) {
  return value > 0 && value <= kMostMaxLevel;
}

void CheckMaxLevel(const ProgressionData& data, const char* field, int value,
                   engine::DataReport& report) {
  if (!IsPlayableMaxLevel(value))
    report.Add(data.path(), field,
               "expected a level from 1 to " + std::to_string(kMostMaxLevel) + ", found " +
                   std::to_string(value));
}

void CheckRange(const ProgressionData& data, const char* field, engine::Vector2Int range, int most,
                engine::DataReport& report) {
  // Both limits are inclusive: with a most of 5, the range (0, 5) passes and (0, 6) is reported.
  const auto outside = [most](int end) { return end < 0 || end > most; };
  // A range gets at most one entry, and the bounds are tested before the order: with a most of 5,
  // (7, 3) is reported for its 7 and not for being reversed.
  if (outside(range.x) || outside(range.y))
    report.Add(data.path(), field,
               "expected each end from 0 to " + std::to_string(most) + ", found " + Pair(range));
  else if (range.x > range.y)
    report.Add(data.path(), field, "expected the smaller end first, found " + Pair(range));
}

// The four unit ranges share one ceiling, while the group count and the reward each have their
// own.
void CheckRanges(const ProgressionData& data, engine::DataReport& report) {
  CheckRange(data, "m_EnemyGroupCountRange", data.m_EnemyGroupCountRange,
             ProgressionData::kMostEnemyGroups, report);
  CheckRange(data, "m_EnemyGroupCloseMinLevelRange", data.m_EnemyGroupCloseMinLevelRange,
             ProgressionData::kMostGroupUnits, report);
  CheckRange(data, "m_EnemyGroupCloseMaxLevelRange", data.m_EnemyGroupCloseMaxLevelRange,
             ProgressionData::kMostGroupUnits, report);
  CheckRange(data, "m_EnemyGroupDistantMinLevelRange", data.m_EnemyGroupDistantMinLevelRange,
             ProgressionData::kMostGroupUnits, report);
  CheckRange(data, "m_EnemyGroupDistantMaxLevelRange", data.m_EnemyGroupDistantMaxLevelRange,
             ProgressionData::kMostGroupUnits, report);
  CheckRange(data, "m_HCRewardRange", data.m_HCRewardRange, ProgressionData::kMostHCReward, report);
}

// A curve without keys has no shape to give; a missing one would read as 0 everywhere.
void CheckCurve(const ProgressionData& data, const char* field, const engine::AnimationCurve& curve,
                engine::DataReport& report) {
  if (curve.keys.empty())
    report.Add(data.path(), field, "expected a curve with at least one key, found none");
}

void CheckCurves(const ProgressionData& data, engine::DataReport& report) {
  CheckCurve(data, "m_EnemyGroupCountCurve", data.m_EnemyGroupCountCurve, report);
  CheckCurve(data, "m_EnemyGroupCloseLevelCurve", data.m_EnemyGroupCloseLevelCurve, report);
  CheckCurve(data, "m_EnemyGroupDistantLevelCurve", data.m_EnemyGroupDistantLevelCurve, report);
  CheckCurve(data, "m_HCRewardCurve", data.m_HCRewardCurve, report);
}

// Compares the ranges end by end, not as wholes: a minimum of (1, 4) against a maximum of (3, 3)
// is reported because 4 is above 3, although 1 is below 3. The entry is filed under the minimum
// field and quotes both ranges.
void CheckPairs(const ProgressionData& data, const char* minField, engine::Vector2Int min,
                const char* maxField, engine::Vector2Int max, engine::DataReport& report) {
  if (min.x > max.x || min.y > max.y)
    report.Add(data.path(), minField,
               "expected no end above " + std::string(maxField) + " " + Pair(max) + ", found " +
                   Pair(min));
}

// The generator places count - 1 groups, so a level needs two for a fight to exist.
void CheckGroupCounts(const ProgressionData& data, engine::DataReport& report) {
  // CheckMaxLevel has already reported an unplayable value. Walking it would check nothing for 0
  // or less, and take far too long for a huge one.
  if (!IsPlayableMaxLevel(data.m_EnemyGroupCountMaxLevel))
    return;
  // The walk goes on past the maximum level: a maximum of 10 checks levels 1 to 20.
  for (int level = 1; level <= 2 * data.m_EnemyGroupCountMaxLevel; ++level) {
    int count = data.GetEnemyGroupCount(level);
    if (count >= 2)
      continue;
    report.Add(data.path(), "m_EnemyGroupCountCurve",
               "expected at least 2 enemy groups for every level up to " +
                   std::to_string(2 * data.m_EnemyGroupCountMaxLevel) + ", level " +
                   std::to_string(level) + " gives " + std::to_string(count));
    // The first failing level is enough; a flat, low curve would otherwise add an entry for every
    // level.
    return;
  }
}

// A group drawn without a single unit can never die, and its level never ends.
void CheckGroupsHoldAUnit(const ProgressionData& data, engine::DataReport& report) {
  // Both maximums must be playable, since the larger one sets the length of the walk.
  if (!IsPlayableMaxLevel(data.m_EnemyGroupCloseLevelMaxLevel) ||
      !IsPlayableMaxLevel(data.m_EnemyGroupDistantLevelMaxLevel))
    return;
  // Close and distant units can reach their maximum at different levels, so the walk covers twice
  // the later one: maximums of 10 and 30 give levels 1 to 60.
  const int last =
      2 * std::max(data.m_EnemyGroupCloseLevelMaxLevel, data.m_EnemyGroupDistantLevelMaxLevel);
  for (int level = 1; level <= last; ++level) {
    // Tests the smallest draw of each kind, the worst case for a group. One kind above 0 is
    // enough: 0 close and 1 distant still leaves a unit to kill.
    if (data.GetLeastEnemyGroupCloseLevel(level) > 0 ||
        data.GetLeastEnemyGroupDistantLevel(level) > 0)
      continue;
    report.Add(data.path(), "m_EnemyGroupCloseMinLevelRange",
               "expected at least one unit in every enemy group for every level up to " +
                   std::to_string(last) + ", level " + std::to_string(level) +
                   " can draw no close and no distant unit");
    return;
  }
}

void CheckProgression(const ProgressionData& data, engine::DataReport& report) {
  CheckMaxLevel(data, "m_EnemyGroupCountMaxLevel", data.m_EnemyGroupCountMaxLevel, report);
  CheckMaxLevel(data, "m_EnemyGroupCloseLevelMaxLevel", data.m_EnemyGroupCloseLevelMaxLevel,
                report);
  CheckMaxLevel(data, "m_EnemyGroupDistantLevelMaxLevel", data.m_EnemyGroupDistantLevelMaxLevel,
                report);
  CheckMaxLevel(data, "m_HCRewardMaxLevel", data.m_HCRewardMaxLevel, report);
  CheckRanges(data, report);
  CheckCurves(data, report);
  CheckPairs(data, "m_EnemyGroupCloseMinLevelRange", data.m_EnemyGroupCloseMinLevelRange,
             "m_EnemyGroupCloseMaxLevelRange", data.m_EnemyGroupCloseMaxLevelRange, report);
  CheckPairs(data, "m_EnemyGroupDistantMinLevelRange", data.m_EnemyGroupDistantMinLevelRange,
             "m_EnemyGroupDistantMaxLevelRange", data.m_EnemyGroupDistantMaxLevelRange, report);
  // Only unbounded ranges stop the walks; problems reported above for curves or pairs do not, so
  // one run can show both kinds.
  if (!data.HasBoundedRanges())
    return;
  CheckGroupCounts(data, report);
  CheckGroupsHoldAUnit(data, report);
}

// Returns early only when there is no manager to read; otherwise its problems are all gathered in
// one run.
void CheckGameManager(const engine::Scene& gameScene, engine::DataReport& report) {
  GameManager* manager = gameScene.FindObjectOfType<GameManager>();
  if (!manager) {
    report.Add(kGameScene, "GameManager", "expected one GameManager in the game scene");
    return;
  }
  // WaitAndBonus offers entries 0 and 1 of the shuffled list through at(), which throws on a
  // shorter list.
  if (manager->m_Bonuses.size() < 2)
    report.Add(kGameScene, "GameManager.m_Bonuses",
               "expected at least 2 bonuses, found " + std::to_string(manager->m_Bonuses.size()));
  // IsInReach asks for a distance strictly below the radius, and a distance is never negative, so
  // a radius of 0 would never let a fight start by nearness.
  if (manager->m_AttackRadius <= 0)
    report.Add(
        kGameScene, "GameManager.m_AttackRadius",
        "expected a radius above 0, found " + engine::DataReport::Number(manager->m_AttackRadius));
  // Its ProgressionData is checked with every loaded one, so only once.
  SceneReferenceRules rules(engine::TypeName<GameManager>(), report);
  // Play draws on all five: unit tables and prefabs, the level's reward, the army, and the two
  // kinds of pickup.
  rules.Require(manager->m_UnitData, "m_UnitData", "a UnitData");
  rules.Require(manager->m_ProgressionData, "m_ProgressionData", "a ProgressionData");
  rules.Require(manager->m_AllyGroupPrefab, "m_AllyGroupPrefab", "an AllyGroup template");
  rules.Require(manager->m_SoftCurrencyPrefab, "m_SoftCurrencyPrefab", "a Currency template");
  rules.Require(manager->m_HardCurrencyPrefab, "m_HardCurrencyPrefab", "a Currency template");
}

}  // namespace

void CheckFlowData(const engine::Scene& gameScene, engine::DataReport& report) {
  CheckGameManager(gameScene, report);
  // Covers progressions the GameManager does not refer to as well, so an unused asset with bad
  // values is also reported.
  for (const ProgressionData* data : engine::AssetDatabase::LoadedAssets<ProgressionData>())
    CheckProgression(*data, report);
}

}  // namespace game
