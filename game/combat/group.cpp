#include "game/combat/group.h"

#include <algorithm>

#include "game/combat/unit.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/transform.h"

namespace game {
namespace {

Unit::ActionType UnitActionOf(Group::ActionType _ActionType) {
  switch (_ActionType) {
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

bool IsKnown(Group::ActionType _ActionType) {
  return _ActionType >= Group::ActionType::IDLE && _ActionType <= Group::ActionType::WIN;
}

}  // namespace

void Group::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_UnitData", m_UnitData);
}

std::vector<Unit*> Group::GetUnits() const {
  return Living(m_Units);
}

void Group::RegisterUnit(Unit* _Unit) {
  _Unit->onUnitDied.Add(this, &Group::OnUnitDied);
  m_Units.push_back(_Unit);
  m_NearestFinder.Forget();
}

void Group::UnregisterUnit(Unit* _Unit) {
  std::erase(m_Units, engine::Ref<Unit>(_Unit));
  m_NearestFinder.Forget();
}

void Group::OnUnitDied(Unit* _Unit) {
  _Unit->onUnitDied.Remove(this, &Group::OnUnitDied);
  UnregisterUnit(_Unit);
  if (m_Units.empty())
    Die();
}

void Group::ChangeAction(ActionType _ActionType) {
  if (IsKnown(_ActionType)) {
    for (Unit* unit : GetUnits())
      unit->ChangeAction(UnitActionOf(_ActionType));
  }
  m_ActionType = _ActionType;
}

void Group::Attack(Group* _Target) {
  ChangeAction(ActionType::ATTACK);
  m_AttackTarget = _Target;
  for (Unit* unit : GetUnits())
    unit->Attack(_Target);
  _Target->onGroupDied.Add(this, &Group::OnTargetDied);
}

void Group::OnTargetDied(Group* _Target) {
  _Target->onGroupDied.Remove(this, &Group::OnTargetDied);
  m_AttackTarget = nullptr;
}

void Group::Init(int, int) {
  ChangeAction(ActionType::IDLE);
}

void Group::Die() {
  onGroupDied.Raise(this);
}

Unit* Group::GetNearestTarget(const engine::Vector3& _From) const {
  return m_NearestFinder.Nearest(m_Units, _From);
}

bool Group::CanBeHealed() const {
  for (const engine::Ref<Unit>& unit : m_Units) {
    if (unit && unit->CanBeHealed())
      return true;
  }
  return false;
}

void Group::Heal(float _Percent) {
  for (Unit* unit : GetUnits())
    unit->Heal(_Percent);
}

void Group::MergeList(std::vector<int>& _List, int _MaxCapacity) {
  size_t i = 0;
  while (i < _List.size()) {
    const int level = _List[i];
    if (level < _MaxCapacity) {
      _List.erase(_List.begin() + static_cast<std::ptrdiff_t>(i));
      const auto last = std::find(_List.rbegin(), _List.rend(), level);
      if (last != _List.rend()) {
        _List.erase(std::next(last).base());
        _List.insert(_List.begin() + static_cast<std::ptrdiff_t>(i), level + 1);
        i = 0;
        continue;
      }
      _List.insert(_List.begin() + static_cast<std::ptrdiff_t>(i), level);
    }
    ++i;
  }
}

}  // namespace game
