#pragma once

#include "game/combat/close_combat.h"
#include "game/combat/unit_enemy.h"

namespace game {

// Enemy close-combat unit: runs at the nearest ally and strikes.
class UnitEnemy_Close : public UnitEnemy, public CloseCombat {
 public:
  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
