#pragma once

#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/ref.h"

namespace game {

class UnitAlly_Close;
class UnitAlly_Distant;
class UnitEnemy_Close;
class UnitEnemy_Distant;

// The unit templates of the four kinds, by unit level (position L holds level L), and the
// life and damage of each level. Allies and enemies of one combat kind share the tables.
class UnitData : public engine::Asset {
 public:
  std::vector<engine::Ref<UnitAlly_Close>> m_CloseAllyUnits;
  std::vector<engine::Ref<UnitAlly_Distant>> m_DistantAllyUnits;
  std::vector<engine::Ref<UnitEnemy_Close>> m_CloseEnemyUnits;
  std::vector<engine::Ref<UnitEnemy_Distant>> m_DistantEnemyUnits;
  std::vector<int> m_CloseUnitLife;
  std::vector<int> m_DistantUnitLife;
  std::vector<int> m_CloseUnitDamage;
  std::vector<int> m_DistantUnitDamage;

  // Defined with the unit kinds, which the template lists need complete.
  void Visit(engine::FieldVisitor& v) override;
};

}  // namespace game
