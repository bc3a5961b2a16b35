#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/combat/nearest_unit_finder.h"
#include "game/combat/unit_data.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/vector3.h"

namespace game {

class Unit;

// A set of units that take orders together. The group's node stands for the whole group;
// the group dies once, when its last registered unit dies.
class Group : public engine::Behaviour {
 public:
  enum class ActionType : std::int32_t { IDLE = 0, MOVE = 1, ATTACK = 2, WIN = 3 };

  using OnGroupDied = engine::Event<Group* /*_Group*/>;
  OnGroupDied onGroupDied;

  engine::Ref<UnitData> m_UnitData;

  void Visit(engine::FieldVisitor& v) override;

  bool IsAttacking() const { return m_ActionType == ActionType::ATTACK; }
  ActionType GetActionType() const { return m_ActionType; }
  Group* GetAttackTarget() const { return m_AttackTarget.get(); }
  // Living registered units, in registration order.
  std::vector<Unit*> GetUnits() const;

  virtual void Attack(Group* _Target);
  virtual void ChangeAction(ActionType _ActionType);
  // The unit nearest to `_From`, ties to the one registered first; null for an empty group.
  Unit* GetNearestTarget(const engine::Vector3& _From) const;
  // Builds the group's units; the base only stands the group idle.
  virtual void Init(int _CloseUnitCount, int _DistantUnitCount);
  bool CanBeHealed() const;
  void Heal(float _Percent);

  // Merges pairs of equal levels below `_MaxCapacity` into the next level, in place; the
  // result runs from the highest level to the lowest.
  static void MergeList(std::vector<int>& _List, int _MaxCapacity);

 protected:
  // The members of a list whose objects still exist, in list order.
  template <class T>
  static std::vector<T*> Living(const std::vector<engine::Ref<T>>& _List) {
    std::vector<T*> living;
    for (const engine::Ref<T>& member : _List) {
      if (member)
        living.push_back(member.get());
    }
    return living;
  }
  void RegisterUnit(Unit* _Unit);
  void UnregisterUnit(Unit* _Unit);
  virtual void OnUnitDied(Unit* _Unit);
  virtual void OnTargetDied(Group* _Target);
  virtual void Die();

  std::vector<engine::Ref<Unit>> m_Units;
  ActionType m_ActionType = ActionType::IDLE;
  engine::Ref<Group> m_AttackTarget;

 private:
  mutable NearestUnitFinder m_NearestFinder;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Group::ActionType> {
  static constexpr std::array names{"IDLE", "MOVE", "ATTACK", "WIN"};
};
