#pragma once

#include "game/combat/distant_combat.h"
#include "game/combat/unit_ally.h"

namespace game {

// Allied distant-combat unit: keeps its distance and shoots on the "AllyBullet" layer.
class UnitAlly_Distant : public UnitAlly, public DistantCombat {
 public:
  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
