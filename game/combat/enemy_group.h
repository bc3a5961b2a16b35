#pragma once

#include <vector>

#include "game/combat/group.h"
#include "platform/core/ref.h"

namespace CustomPackages {
class PointGenerator;
}

namespace game {

class UnitEnemy;

// Enemies waiting at one anchor of the path, each in a random slot of the group's
// formation. The group pays its enemies' summed reward once more when it is destroyed.
class EnemyGroup : public Group {
 public:
  engine::Ref<CustomPackages::PointGenerator> m_Generator;

  void Visit(engine::FieldVisitor& v) override;

  // Numbers of level-0 units, merged into levels; the group stays idle.
  void Init(int closeUnitCount, int distantUnitCount) override;
  // Creates one enemy in a random free slot; null (with a warning) when none is free.
  UnitEnemy* RegisterUnit(UnitEnemy* enemyPrefab);

  int GetSCReward() const { return m_SCReward; }
  int GetHCReward() const { return m_HCReward; }
  // Every enemy created for the group, dead ones included, in creation order.
  std::vector<UnitEnemy*> GetEnemies() const;

 protected:
  void Die() override;

 private:
  std::vector<engine::Ref<UnitEnemy>> m_Enemies;
  int m_SCReward = 0;
  int m_HCReward = 0;
};

}  // namespace game
