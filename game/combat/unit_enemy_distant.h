#pragma once

#include "game/combat/distant_combat.h"
#include "game/combat/unit_enemy.h"

namespace game {

// Enemy distant-combat unit: keeps its distance and shoots on the "EnemyBullet" layer.
class UnitEnemy_Distant : public UnitEnemy, public DistantCombat {
 public:
  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
