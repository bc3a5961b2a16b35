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

std::string Quoted(const Unit& _Unit) {
  return "\"" + _Unit.gameObject()->name() + "\"";
}

void CheckTable(const UnitData& _Data, const char* _Field, const std::vector<int>& _Table,
                size_t _Levels, bool _Positive, DataReport& _Report) {
  if (_Table.size() < _Levels)
    _Report.Add(_Data.path(), _Field,
                "expected an entry for each of the " + std::to_string(_Levels) +
                    " template levels, found " + std::to_string(_Table.size()));
  for (size_t i = 0; _Positive && i < _Table.size(); ++i) {
    if (_Table[i] <= 0)
      _Report.Add(_Data.path(), std::string(_Field) + "/" + std::to_string(i),
                  "expected a life above 0, found " + std::to_string(_Table[i]));
  }
}

void CheckSharedUnitFields(const UnitData& _Data, const std::string& _Field, const Unit& _Unit,
                           float _SlowdownDistance, DataReport& _Report) {
  const auto problem = [&](const std::string& _What) {
    _Report.Add(_Data.path(), _Field, "template " + Quoted(_Unit) + ": " + _What);
  };
  if (!(_Unit.m_FootprintsDistance > 0))
    problem("expected m_FootprintsDistance above 0, found " +
            DataReport::Number(_Unit.m_FootprintsDistance));
  if (!(_SlowdownDistance > 0))
    problem("expected m_SlowdownDistance above 0, found " + DataReport::Number(_SlowdownDistance));
  if (_Unit.m_DieDuration < 0)
    problem("expected m_DieDuration of 0 or more, found " +
            DataReport::Number(_Unit.m_DieDuration));
  if (!_Unit.m_Rigidbody || !_Unit.m_Collider || !_Unit.m_LifeBarPrefab)
    problem("expected m_Rigidbody, m_Collider and m_LifeBarPrefab to be set");
}

void CheckDistantFields(const UnitData& _Data, const std::string& _Field,
                        const DistantCombat& _Combat, const Unit& _Unit, DataReport& _Report) {
  if (!_Combat.m_BulletPrefab || !_Combat.m_BulletSpot) {
    _Report.Add(_Data.path(), _Field,
                "template " + Quoted(_Unit) + ": expected m_BulletPrefab and m_BulletSpot");
    return;
  }
  const Bullet& bullet = *_Combat.m_BulletPrefab;
  if (!(bullet.m_Speed > 0) || bullet.m_MinMaxHeight.x > bullet.m_MinMaxHeight.y)
    _Report.Add(_Data.path(), _Field,
                "template " + Quoted(_Unit) +
                    ": expected a projectile with m_Speed above 0 and m_MinMaxHeight.x no "
                    "larger than m_MinMaxHeight.y");
}

template <class T>
void CheckTemplates(const UnitData& _Data, const char* _Field,
                    const std::vector<engine::Ref<T>>& _Templates, size_t _Least,
                    DataReport& _Report) {
  if (_Templates.size() < _Least)
    _Report.Add(_Data.path(), _Field,
                "expected at least " + std::to_string(_Least) + " templates, found " +
                    std::to_string(_Templates.size()));
  for (size_t level = 0; level < _Templates.size(); ++level) {
    const std::string field = std::string(_Field) + "/" + std::to_string(level);
    const T* unit = _Templates[level].get();
    if (!unit) {
      _Report.Add(_Data.path(), field, "expected a template, found null");
      continue;
    }
    if (unit->m_Level != static_cast<int>(level))
      _Report.Add(_Data.path(), field,
                  "template " + Quoted(*unit) + ": expected m_Level " + std::to_string(level) +
                      " (its position in the list), found " + std::to_string(unit->m_Level));
    CheckSharedUnitFields(_Data, field, *unit, unit->m_SlowdownDistance, _Report);
    if constexpr (!T::c_IsClose)
      CheckDistantFields(_Data, field, *unit, *unit, _Report);
  }
}

template <class T>
std::vector<const Unit*> Bodies(const std::vector<engine::Ref<T>>& _Templates) {
  std::vector<const Unit*> bodies;
  for (const engine::Ref<T>& unit : _Templates) {
    if (unit && unit->m_Collider)
      bodies.push_back(unit.get());
  }
  return bodies;
}

// Two bodies stop where their circles touch, so a strike that reaches no further than that
// never lands: the attacker pushes its target along and the fight never ends.
template <class T>
void CheckCloseReach(const UnitData& _Data, const char* _Field,
                     const std::vector<engine::Ref<T>>& _Attackers,
                     const std::vector<const Unit*>& _Targets, DataReport& _Report) {
  for (size_t level = 0; level < _Attackers.size(); ++level) {
    const T* attacker = _Attackers[level].get();
    if (!attacker || !attacker->m_Collider)
      continue;
    for (const Unit* target : _Targets) {
      const float reach = attacker->m_AttackRange + target->m_DefenseOffset;
      const float touch = attacker->m_Collider->worldRadius() + target->m_Collider->worldRadius();
      if (reach > touch)
        continue;
      _Report.Add(_Data.path(), std::string(_Field) + "/" + std::to_string(level),
                  "template " + Quoted(*attacker) +
                      ": expected m_AttackRange + the m_DefenseOffset of " + Quoted(*target) +
                      " above the distance where their bodies touch (" + DataReport::Number(touch) +
                      "), found " + DataReport::Number(attacker->m_AttackRange) + " + " +
                      DataReport::Number(target->m_DefenseOffset));
      break;
    }
  }
}

void CheckCloseReaches(const UnitData& _Data, DataReport& _Report) {
  std::vector<const Unit*> allies = Bodies(_Data.m_CloseAllyUnits);
  for (const Unit* unit : Bodies(_Data.m_DistantAllyUnits))
    allies.push_back(unit);
  std::vector<const Unit*> enemies = Bodies(_Data.m_CloseEnemyUnits);
  for (const Unit* unit : Bodies(_Data.m_DistantEnemyUnits))
    enemies.push_back(unit);
  CheckCloseReach(_Data, "m_CloseAllyUnits", _Data.m_CloseAllyUnits, enemies, _Report);
  CheckCloseReach(_Data, "m_CloseEnemyUnits", _Data.m_CloseEnemyUnits, allies, _Report);
}

int OneBits(std::int64_t _Value) {
  return std::popcount(static_cast<std::uint64_t>(_Value));
}

}  // namespace

// Merging pairs below the top level leaves one entry per set bit of the count below 2^top,
// plus count / 2^top entries at the top: no list needs building, whatever the numbers.
std::int64_t LargestMergedCount(std::int64_t _Most, int _TemplateCount) {
  if (_Most <= 0)
    return 0;
  const int top = std::min(_TemplateCount - 1, 62);
  if (top <= 0)
    return _Most;
  const std::int64_t block = std::int64_t{1} << top;
  const std::int64_t full = _Most / block;
  const std::int64_t rest = _Most % block;
  // The most set bits of any number up to `rest`: `rest` itself, or one of its set bits
  // cleared with every bit below it set.
  int bits = OneBits(rest);
  for (int bit = 0; bit < top; ++bit) {
    if (rest >> bit & 1)
      bits = std::max(bits, OneBits(((rest >> bit) - 1) << bit | ((std::int64_t{1} << bit) - 1)));
  }
  std::int64_t largest = full + bits;
  if (full > 0)
    largest = std::max(largest, full - 1 + top);  // one block fewer, every lower bit set
  return largest;
}

namespace {

int UpperEnd(const engine::Vector2Int& _Range) {
  return std::max(_Range.x, _Range.y);
}

// A count is drawn below the upper end of the max pair, except where both pairs give the
// same number: then it is that number, at most the upper end of the min pair.
std::int64_t LargestDraw(const engine::Vector2Int& _MinRange, const engine::Vector2Int& _MaxRange) {
  return std::max<std::int64_t>(std::int64_t{UpperEnd(_MaxRange)} - 1, UpperEnd(_MinRange));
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
    return;
  }
}

void CheckUnitData(const UnitData& _Data, DataReport& _Report) {
  CheckTemplates(_Data, "m_CloseAllyUnits", _Data.m_CloseAllyUnits, 2, _Report);
  CheckTemplates(_Data, "m_DistantAllyUnits", _Data.m_DistantAllyUnits, 2, _Report);
  CheckTemplates(_Data, "m_CloseEnemyUnits", _Data.m_CloseEnemyUnits, 1, _Report);
  CheckTemplates(_Data, "m_DistantEnemyUnits", _Data.m_DistantEnemyUnits, 1, _Report);
  const size_t closeLevels =
      std::max(_Data.m_CloseAllyUnits.size(), _Data.m_CloseEnemyUnits.size());
  const size_t distantLevels =
      std::max(_Data.m_DistantAllyUnits.size(), _Data.m_DistantEnemyUnits.size());
  CheckCloseReaches(_Data, _Report);
  CheckTable(_Data, "m_CloseUnitLife", _Data.m_CloseUnitLife, closeLevels, true, _Report);
  CheckTable(_Data, "m_DistantUnitLife", _Data.m_DistantUnitLife, distantLevels, true, _Report);
  CheckTable(_Data, "m_CloseUnitDamage", _Data.m_CloseUnitDamage, closeLevels, false, _Report);
  CheckTable(_Data, "m_DistantUnitDamage", _Data.m_DistantUnitDamage, distantLevels, false,
             _Report);
}

void CheckEnemyGroupSlots(const EnemyGroup& _Group, const ProgressionData& _Progression,
                          const std::string& _File, const std::string& _Field,
                          DataReport& _Report) {
  if (!_Group.m_Generator) {
    _Report.Add(_File, _Field, "expected an enemy group template with its m_Generator");
    return;
  }
  CheckSlotDistances(*_Group.m_Generator, _File, _Field, "its m_Generator", _Report);
  if (!_Group.m_UnitData)
    return;
  const std::int64_t largest =
      LargestMergedCount(LargestDraw(_Progression.m_EnemyGroupCloseMinLevelRange,
                                     _Progression.m_EnemyGroupCloseMaxLevelRange),
                         static_cast<int>(_Group.m_UnitData->m_CloseEnemyUnits.size())) +
      LargestMergedCount(LargestDraw(_Progression.m_EnemyGroupDistantMinLevelRange,
                                     _Progression.m_EnemyGroupDistantMaxLevelRange),
                         static_cast<int>(_Group.m_UnitData->m_DistantEnemyUnits.size()));
  const auto slots = static_cast<std::int64_t>(_Group.m_Generator->m_Points.size());
  if (slots < largest)
    _Report.Add(_File, _Field,
                "expected an enemy group template whose m_Generator has at least " +
                    std::to_string(largest) + " slots for the largest enemy group of " +
                    _Progression.path() + ", found " + std::to_string(slots));
}

}  // namespace game
