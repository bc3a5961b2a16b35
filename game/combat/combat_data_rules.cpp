/*
 * Tests unit templates, life and damage tables and formation slots against what the combat code
 * relies on, and writes what it finds into a report instead of stopping. The unit check walks the
 * four template lists, compares strike reaches across the two sides, then sizes the tables by the
 * longer list of each kind. The group check works out the most units a drawn and merged enemy
 * group can hold and compares that with its generator's slots. Reach checks skip templates without
 * a collider, which the template check reports itself.
 */
#include "game/combat/combat_data_rules.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/progression_data.h"
#include "game/combat/enemy_group.h"
#include "game/combat/life_bar.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "packages/custom/point_generator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

using engine::DataReport;

std::string Quoted(const Unit& unit) {
  return "\"" + unit.gameObject()->name() + "\"";
}

void CheckTable(const UnitData& data, const char* field, const std::vector<int>& table,
                size_t levels, bool positive, DataReport& report) {
  if (table.size() < levels)
    report.Add(data.path(), field,
               "expected an entry for each of the " + std::to_string(levels) +
                   " template levels, found " + std::to_string(table.size()));
  // The flag is set for the life tables only; damage entries are not tested, so 0 passes there.
  for (size_t i = 0; positive && i < table.size(); ++i) {
    if (table[i] <= 0)
      report.Add(data.path(), std::string(field) + "/" + std::to_string(i),
                 "expected a life above 0, found " + std::to_string(table[i]));
  }
}

void CheckSharedUnitFields(const UnitData& data, const std::string& field, const Unit& unit,
                           float slowdownDistance, DataReport& report) {
  const auto problem = [&](const std::string& what) {
    report.Add(data.path(), field, "template " + Quoted(unit) + ": " + what);
  };
  // The negated comparison also reports NaN, for which a plain test for 0 or less would be false.
  if (!(unit.m_FootprintsDistance > 0))
    problem("expected m_FootprintsDistance above 0, found " +
            DataReport::Number(unit.m_FootprintsDistance));
  if (!(slowdownDistance > 0))
    problem("expected m_SlowdownDistance above 0, found " + DataReport::Number(slowdownDistance));
  if (unit.m_DieDuration < 0)
    problem("expected m_DieDuration of 0 or more, found " + DataReport::Number(unit.m_DieDuration));
  if (!unit.m_Rigidbody || !unit.m_Collider || !unit.m_LifeBarPrefab)
    problem("expected m_Rigidbody, m_Collider and m_LifeBarPrefab to be set");
}

void CheckDistantFields(const UnitData& data, const std::string& field, const DistantCombat& combat,
                        const Unit& unit, DataReport& report) {
  if (!combat.m_BulletPrefab || !combat.m_BulletSpot) {
    report.Add(data.path(), field,
               "template " + Quoted(unit) + ": expected m_BulletPrefab and m_BulletSpot");
    return;
  }
  const Bullet& bullet = *combat.m_BulletPrefab;
  // A speed of 0 would keep Bullet's flight loop from ending, and limits in the wrong order leave
  // its height clamp without a valid range.
  if (!(bullet.m_Speed > 0) || bullet.m_MinMaxHeight.x > bullet.m_MinMaxHeight.y)
    report.Add(data.path(), field,
               "template " + Quoted(unit) +
                   ": expected a projectile with m_Speed above 0 and m_MinMaxHeight.x no "
                   "larger than m_MinMaxHeight.y");
}

template <class T>
void CheckTemplates(const UnitData& data, const char* listField,
                    const std::vector<engine::Ref<T>>& templates, size_t least,
                    DataReport& report) {
  if (templates.size() < least)
    report.Add(data.path(), listField,
               "expected at least " + std::to_string(least) + " templates, found " +
                   std::to_string(templates.size()));
  for (size_t level = 0; level < templates.size(); ++level) {
    const std::string field = std::string(listField) + "/" + std::to_string(level);
    const T* unit = templates[level].get();
    if (!unit) {
      report.Add(data.path(), field, "expected a template, found null");
      continue;
    }
    // A merge takes its result from list entry level + 1, so index and m_Level must agree: an
    // entry 1 with m_Level 0 would turn two level 0 units into another level 0 unit.
    if (unit->m_Level != static_cast<int>(level))
      report.Add(data.path(), field,
                 "template " + Quoted(*unit) + ": expected m_Level " + std::to_string(level) +
                     " (its position in the list), found " + std::to_string(unit->m_Level));
    CheckSharedUnitFields(data, field, *unit, unit->m_SlowdownDistance, report);
    // Close kinds have no projectile fields, so the call must not even be compiled for them. The
    // unit is passed twice, once as its DistantCombat part and once as a Unit.
    if constexpr (!T::kIsClose)
      CheckDistantFields(data, field, *unit, *unit, report);
  }
}

template <class T>
std::vector<const Unit*> Bodies(const std::vector<engine::Ref<T>>& templates) {
  std::vector<const Unit*> bodies;
  for (const engine::Ref<T>& unit : templates) {
    if (unit && unit->m_Collider)
      bodies.push_back(unit.get());
  }
  return bodies;
}

// Two bodies stop where their circles touch, so a strike that reaches no further than that
// never lands: the attacker pushes its target along and the fight never ends.
template <class T>
void CheckCloseReach(const UnitData& data, const char* field,
                     const std::vector<engine::Ref<T>>& attackers,
                     const std::vector<const Unit*>& targets, DataReport& report) {
  for (size_t level = 0; level < attackers.size(); ++level) {
    const T* attacker = attackers[level].get();
    if (!attacker || !attacker->m_Collider)
      continue;
    for (const Unit* target : targets) {
      const float reach = attacker->m_AttackRange + target->m_DefenseOffset;
      const float touch = attacker->m_Collider->worldRadius() + target->m_Collider->worldRadius();
      // Equality is reported as well: range 0.75 plus offset 0.25 against two radii of 0.5 gives 1
      // to 1 and fails, while range 1 passes.
      if (reach > touch)
        continue;
      report.Add(data.path(), std::string(field) + "/" + std::to_string(level),
                 "template " + Quoted(*attacker) +
                     ": expected m_AttackRange + the m_DefenseOffset of " + Quoted(*target) +
                     " above the distance where their bodies touch (" + DataReport::Number(touch) +
                     "), found " + DataReport::Number(attacker->m_AttackRange) + " + " +
                     DataReport::Number(target->m_DefenseOffset));
      // One report per attacker, for the first target it cannot reach.
      break;
    }
  }
}

void CheckCloseReaches(const UnitData& data, DataReport& report) {
  // A close unit is measured against both kinds of the other side, so each target list joins close
  // and distant bodies.
  std::vector<const Unit*> allies = Bodies(data.m_CloseAllyUnits);
  for (const Unit* unit : Bodies(data.m_DistantAllyUnits))
    allies.push_back(unit);
  std::vector<const Unit*> enemies = Bodies(data.m_CloseEnemyUnits);
  for (const Unit* unit : Bodies(data.m_DistantEnemyUnits))
    enemies.push_back(unit);
  CheckCloseReach(data, "m_CloseAllyUnits", data.m_CloseAllyUnits, enemies, report);
  CheckCloseReach(data, "m_CloseEnemyUnits", data.m_CloseEnemyUnits, allies, report);
}

int OneBits(std::int64_t value) {
  return std::popcount(static_cast<std::uint64_t>(value));
}

}  // namespace

// Merging pairs below the top level leaves one entry per set bit of the count below 2^top,
// plus count / 2^top entries at the top: no list needs building, whatever the numbers.
std::int64_t LargestMergedCount(std::int64_t most, int templateCount) {
  if (most <= 0)
    return 0;
  // 2^62 is the largest power of two a signed 64-bit number holds, so the shift below cannot
  // overflow however many templates there are.
  const int top = std::min(templateCount - 1, 62);
  // With one template or none there is no level to merge into, and the whole count stays.
  if (top <= 0)
    return most;
  const std::int64_t block = std::int64_t{1} << top;
  // For 11 units and 3 templates, top is 2 and a block is 4: full is 2 and rest is 3 with two bits
  // set, giving 4 units.
  const std::int64_t full = most / block;
  const std::int64_t rest = most % block;
  // The most set bits of any number up to `rest`: `rest` itself, or one of its set bits
  // cleared with every bit below it set.
  int bits = OneBits(rest);
  // With rest 4, clearing bit 2 and setting the bits below it gives 3, which leaves two units
  // against one for 4 itself.
  for (int bit = 0; bit < top; ++bit) {
    if (rest >> bit & 1)
      bits = std::max(bits, OneBits(((rest >> bit) - 1) << bit | ((std::int64_t{1} << bit) - 1)));
  }
  std::int64_t largest = full + bits;
  // For 12 units and blocks of 4 the sum above is 3 + 0, yet 11 units leave 2 + 2, so the largest
  // count need not leave the most units.
  if (full > 0)
    largest = std::max(largest, full - 1 + top);  // one block fewer, every lower bit set
  return largest;
}

namespace {

int UpperEnd(const engine::Vector2Int& range) {
  // The two ends may be stored in either order.
  return std::max(range.x, range.y);
}

// A count is drawn below the upper end of the max pair, except where both pairs give the
// same number: then it is that number, at most the upper end of the min pair.
std::int64_t LargestDraw(const engine::Vector2Int& minRange, const engine::Vector2Int& maxRange) {
  // A max pair of 3 and 8 with a min pair of 1 and 4 gives 7; both pairs at 5 and 5 give 5.
  // Widening before the subtraction keeps the smallest int from overflowing.
  return std::max<std::int64_t>(std::int64_t{UpperEnd(maxRange)} - 1, UpperEnd(minRange));
}

// Units walk to their slot before they fight; one far from the group's centre keeps its
// fight, and so its level, going for minutes. Fifty world units is ten times the shipped
// formations' reach.
constexpr float kMostSlotDistance = 50;

}  // namespace

void CheckSlotDistances(const CustomPackages::PointGenerator& generator, const std::string& file,
                        const std::string& field, const std::string& formation,
                        DataReport& report) {
  for (size_t i = 0; i < generator.m_Points.size(); ++i) {
    const engine::Vector3& point = generator.m_Points[i];
    if (point.magnitude() <= kMostSlotDistance)
      continue;
    report.Add(file, field,
               "expected every slot of " + formation + " within " +
                   DataReport::Number(kMostSlotDistance) + " of its centre, found slot " +
                   std::to_string(i) + " at (" + DataReport::Number(point.x) + ", " +
                   DataReport::Number(point.y) + ", " + DataReport::Number(point.z) + ")");
    // The first slot too far out ends the check, so a large formation adds one entry and not
    // hundreds.
    return;
  }
}

void CheckUnitData(const UnitData& data, DataReport& report) {
  // Allies need two templates, because with one the top level is 0 and no pair can merge; for
  // enemies one is enough.
  CheckTemplates(data, "m_CloseAllyUnits", data.m_CloseAllyUnits, 2, report);
  CheckTemplates(data, "m_DistantAllyUnits", data.m_DistantAllyUnits, 2, report);
  CheckTemplates(data, "m_CloseEnemyUnits", data.m_CloseEnemyUnits, 1, report);
  CheckTemplates(data, "m_DistantEnemyUnits", data.m_DistantEnemyUnits, 1, report);
  // Both sides share the tables, so the longer list decides: 5 ally and 3 enemy close templates
  // need 5 entries.
  const size_t closeLevels = std::max(data.m_CloseAllyUnits.size(), data.m_CloseEnemyUnits.size());
  const size_t distantLevels =
      std::max(data.m_DistantAllyUnits.size(), data.m_DistantEnemyUnits.size());
  CheckCloseReaches(data, report);
  CheckTable(data, "m_CloseUnitLife", data.m_CloseUnitLife, closeLevels, true, report);
  CheckTable(data, "m_DistantUnitLife", data.m_DistantUnitLife, distantLevels, true, report);
  CheckTable(data, "m_CloseUnitDamage", data.m_CloseUnitDamage, closeLevels, false, report);
  CheckTable(data, "m_DistantUnitDamage", data.m_DistantUnitDamage, distantLevels, false, report);
}

void CheckEnemyGroupSlots(const EnemyGroup& group, const ProgressionData& progression,
                          const std::string& file, const std::string& field, DataReport& report) {
  if (!group.m_Generator) {
    report.Add(file, field, "expected an enemy group template with its m_Generator");
    return;
  }
  CheckSlotDistances(*group.m_Generator, file, field, "its m_Generator", report);
  if (!group.m_UnitData)
    return;
  // Both kinds count against the one generator, so their worst cases add up. Draws of at most 7
  // close and 5 distant units with 3 templates each leave 3 + 2, so 5 slots are needed.
  const std::int64_t largest =
      LargestMergedCount(LargestDraw(progression.m_EnemyGroupCloseMinLevelRange,
                                     progression.m_EnemyGroupCloseMaxLevelRange),
                         static_cast<int>(group.m_UnitData->m_CloseEnemyUnits.size())) +
      LargestMergedCount(LargestDraw(progression.m_EnemyGroupDistantMinLevelRange,
                                     progression.m_EnemyGroupDistantMaxLevelRange),
                         static_cast<int>(group.m_UnitData->m_DistantEnemyUnits.size()));
  const auto slots = static_cast<std::int64_t>(group.m_Generator->m_Points.size());
  if (slots < largest)
    report.Add(file, field,
               "expected an enemy group template whose m_Generator has at least " +
                   std::to_string(largest) + " slots for the largest enemy group of " +
                   progression.path() + ", found " + std::to_string(slots));
}

}  // namespace game
