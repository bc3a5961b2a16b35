#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/combat/nearest_unit_finder.h"
#include "game/combat/neighbour_finder.h"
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

  using OnGroupDied = engine::Event<Group* /*group*/>;
  OnGroupDied onGroupDied;

  engine::Ref<UnitData> m_UnitData;

  void Visit(engine::FieldVisitor& v) override;

  bool IsAttacking() const { return m_ActionType == ActionType::ATTACK; }
  ActionType GetActionType() const { return m_ActionType; }
  Group* GetAttackTarget() const { return m_AttackTarget.get(); }
  // Living registered units, in registration order.
  std::vector<Unit*> GetUnits() const;

  virtual void Attack(Group* target);
  virtual void ChangeAction(ActionType actionType);
  // The unit nearest to `from`, ties to the one registered first; null for an empty group.
  Unit* GetNearestTarget(const engine::Vector3& from) const;
  // Living registered units, in registration order, that may come within `gap` of a body of
  // `radius` at `from`: every one that does is among them. Valid until the next call.
  std::span<const NeighbourFinder::Neighbour> GetUnitsNear(const engine::Vector3& from,
                                                           float radius, float gap) const;
  // Builds the group's units; the base only stands the group idle.
  virtual void Init(int closeUnitCount, int distantUnitCount);
  bool CanBeHealed() const;
  void Heal(float percent);

  // Merges pairs of equal levels below `maxCapacity` into the next level, in place; the
  // result runs from the highest level to the lowest.
  static void MergeList(std::vector<int>& list, int maxCapacity);

 protected:
  // The members of a list whose objects still exist, in list order.
  template <class T>
  static std::vector<T*> Living(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> living;
    for (const engine::Ref<T>& member : list) {
      if (member)
        living.push_back(member.get());
    }
    return living;
  }
  void RegisterUnit(Unit* unit);
  void UnregisterUnit(Unit* unit);
  virtual void OnUnitDied(Unit* unit);
  virtual void OnTargetDied(Group* target);
  virtual void Die();

  std::vector<engine::Ref<Unit>> m_Units;
  ActionType m_ActionType = ActionType::IDLE;
  engine::Ref<Group> m_AttackTarget;

 private:
  mutable NearestUnitFinder m_NearestFinder;
  mutable NeighbourFinder m_NeighbourFinder;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Group::ActionType> {
  static constexpr std::array names{"IDLE", "MOVE", "ATTACK", "WIN"};
};
