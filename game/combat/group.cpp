/*
 * Keeps a list of units, passes the group's orders on to them and follows their deaths.
 * RegisterUnit subscribes to a unit's death; OnUnitDied undoes that, removes the unit and calls
 * Die when the list is empty, which raises onGroupDied. An attacking group listens to that same
 * event on its target. Both finders search m_Units by cached data, so each change of the list
 * makes them forget it.
 */
#include "game/combat/group.h"

#include <algorithm>

#include "game/combat/unit.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/transform.h"

namespace game {
namespace {

Unit::ActionType UnitActionOf(Group::ActionType actionType) {
  switch (actionType) {
    case Group::ActionType::MOVE:
      return Unit::ActionType::MOVE;
    case Group::ActionType::ATTACK:
      return Unit::ActionType::ATTACK;
    case Group::ActionType::WIN:
      return Unit::ActionType::WIN;
    case Group::ActionType::IDLE:
      break;
  }
  return Unit::ActionType::IDLE;
}

bool IsKnown(Group::ActionType actionType) {
  return actionType >= Group::ActionType::IDLE && actionType <= Group::ActionType::WIN;
}

}  // namespace

void Group::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_UnitData", m_UnitData);
}

std::vector<Unit*> Group::GetUnits() const {
  return Living(m_Units);
}

void Group::RegisterUnit(Unit* unit) {
  unit->onUnitDied.Add(this, &Group::OnUnitDied);
  m_Units.push_back(unit);
  m_NearestFinder.Forget();
  m_NeighbourFinder.Forget();
}

void Group::UnregisterUnit(Unit* unit) {
  std::erase(m_Units, engine::Ref<Unit>(unit));
  m_NearestFinder.Forget();
  m_NeighbourFinder.Forget();
}

void Group::OnUnitDied(Unit* unit) {
  unit->onUnitDied.Remove(this, &Group::OnUnitDied);
  UnregisterUnit(unit);
  if (m_Units.empty())
    Die();
}

void Group::ChangeAction(ActionType actionType) {
  // A value outside the enum is still stored below, but the units keep their current action.
  if (IsKnown(actionType)) {
    for (Unit* unit : GetUnits())
      unit->ChangeAction(UnitActionOf(actionType));
  }
  m_ActionType = actionType;
}

void Group::Attack(Group* target) {
  ChangeAction(ActionType::ATTACK);
  m_AttackTarget = target;
  // GetUnits returns a copy, so a unit leaving m_Units during the loop does not upset the
  // iteration.
  for (Unit* unit : GetUnits())
    unit->Attack(target);
  target->onGroupDied.Add(this, &Group::OnTargetDied);
}

void Group::OnTargetDied(Group* target) {
  target->onGroupDied.Remove(this, &Group::OnTargetDied);
  // Only the target is cleared; the action stays ATTACK until someone changes it.
  m_AttackTarget = nullptr;
}

void Group::Init(int, int) {
  ChangeAction(ActionType::IDLE);
}

void Group::Die() {
  onGroupDied.Raise(this);
}

Unit* Group::GetNearestTarget(const engine::Vector3& from) const {
  return m_NearestFinder.Nearest(m_Units, from);
}

std::span<const NeighbourFinder::Neighbour> Group::GetUnitsNear(const engine::Vector3& from,
                                                                float radius, float gap) const {
  return m_NeighbourFinder.Near(m_Units, from, radius, gap);
}

bool Group::CanBeHealed() const {
  for (const engine::Ref<Unit>& unit : m_Units) {
    if (unit && unit->CanBeHealed())
      return true;
  }
  return false;
}

void Group::Heal(float percent) {
  for (Unit* unit : GetUnits())
    unit->Heal(percent);
}

// Takes out the entry at `i`, looks for its last equal and puts one entry of the next level in its
// place. With a cap of 2, 0,0,0,0 goes through 1,0,0 and 1,1 to 2.
void Group::MergeList(std::vector<int>& list, int maxCapacity) {
  size_t i = 0;
  while (i < list.size()) {
    const int level = list[i];
    if (level < maxCapacity) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      const auto last = std::find(list.rbegin(), list.rend(), level);
      if (last != list.rend()) {
        // A reverse iterator's base lies one past its element, hence the step before converting.
        list.erase(std::next(last).base());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), level + 1);
        // The new level may pair with an entry already passed, so the scan starts over.
        i = 0;
        continue;
      }
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), level);
    }
    ++i;
  }
}

}  // namespace game
