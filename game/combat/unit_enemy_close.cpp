/*
 * Enemy melee kind: it visits the close-combat fields after the enemy ones and strikes only in the
 * ATTACK action, once the shared enemy step has run.
 */
#include "game/combat/unit_enemy_close.h"

namespace game {

void UnitEnemy_Close::Visit(engine::FieldVisitor& v) {
  UnitEnemy::Visit(v);
  VisitCloseCombat(v);
}

void UnitEnemy_Close::Awake() {
  UnitEnemy::Awake();
  SetLifeAndDamage(true);
}

void UnitEnemy_Close::FixedUpdate() {
  UnitEnemy::FixedUpdate();
  if (GetActionType() == ActionType::ATTACK)
    CloseAttack(m_AttackTime, m_AttackRange, m_AttackRate, m_AttackMoveSpeed, m_SlowdownDistance,
                m_HitFXSpot, m_HitFX);
}

}  // namespace game
