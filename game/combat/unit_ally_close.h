#pragma once

#include "game/combat/close_combat.h"
#include "game/combat/unit_ally.h"

namespace game {

// Allied close-combat unit: runs at the nearest enemy and strikes.
class UnitAlly_Close : public UnitAlly, public CloseCombat {
 public:
  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
