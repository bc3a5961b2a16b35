/*
 * Enemy shooting kind: it visits the distant-combat fields after the enemy ones and, in the ATTACK
 * action, fires bullets on the "EnemyBullet" layer once the shared enemy step has run.
 */
#include "game/combat/unit_enemy_distant.h"

#include "platform/physics/layers.h"

namespace game {

void UnitEnemy_Distant::Visit(engine::FieldVisitor& v) {
  UnitEnemy::Visit(v);
  VisitDistantCombat(v);
}

void UnitEnemy_Distant::Awake() {
  UnitEnemy::Awake();
  SetLifeAndDamage(false);
}

void UnitEnemy_Distant::FixedUpdate() {
  UnitEnemy::FixedUpdate();
  if (GetActionType() == ActionType::ATTACK)
    DistantAttack(m_AttackTime, m_AttackRange, m_AttackRate, m_AttackMoveSpeed, m_SlowdownDistance,
                  m_BulletPrefab, m_BulletSpot, engine::Layers::NameToLayer("EnemyBullet"));
}

}  // namespace game
