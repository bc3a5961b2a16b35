/*
 * Gives enemy units their reactions: they stop while idle, fall back to IDLE when their target
 * group dies, switch to WIN in the WAIT_TO_FAILURE phase and drop a reward on death.
 */
#include "game/combat/unit_enemy.h"

#include "game/combat/combat_events.h"
#include "platform/assets/field_visitor.h"
#include "platform/physics/layers.h"

namespace game {

void UnitEnemy::Visit(engine::FieldVisitor& v) {
  Unit::Visit(v);
  v.Field("m_AttackMoveSpeed", m_AttackMoveSpeed);
  v.Field("m_SlowdownDistance", m_SlowdownDistance);
  v.Field("m_SCReward", m_SCReward);
  v.Field("m_HCReward", m_HCReward);
}

void UnitEnemy::FixedUpdate() {
  if (GetActionType() == ActionType::IDLE)
    Stop();
  Unit::FixedUpdate();
}

void UnitEnemy::OnTargetDied(Group* target) {
  Unit::OnTargetDied(target);
  m_Target = nullptr;
  m_TargetUnit = nullptr;
  ChangeAction(ActionType::IDLE);
}

void UnitEnemy::OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase) {
  Unit::OnGamePhaseChanged(oldPhase, newPhase);
  if (newPhase == GamePhase::WAIT_TO_FAILURE)
    ChangeAction(ActionType::WIN);
}

// A unit that is already blocked returns first, so it neither drops a reward nor runs the base
// death. The reward is raised before Unit::Die, from the position held at that moment.
void UnitEnemy::Die() {
  if (IsBlocked())
    return;
  CombatEvents::onRewardDropped.Raise(GetPosition(), m_SCReward, m_HCReward);
  Unit::Die();
}

void UnitEnemy::OnTriggerEnter(engine::Collider& other) {
  TakeBulletHit(other, engine::Layers::NameToLayer(c_HurtingBulletLayer));
}

}  // namespace game
