/*
 * Steers an army unit between fights. Init ties it to a group, a generator index, a slot and a
 * point. While the action is MOVE, each physics step asks the group where that index and point now
 * lie and runs there; the attack step belongs to the derived kinds.
 */
#include "game/combat/unit_ally.h"

#include "game/base/fsm_manager.h"
#include "game/combat/ally_group.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/physics/layers.h"

namespace game {

void UnitAlly::Visit(engine::FieldVisitor& v) {
  Unit::Visit(v);
  v.Field("m_MoveSpeed", m_MoveSpeed);
  v.Field("m_AttackMoveSpeed", m_AttackMoveSpeed);
  v.Field("m_SlowdownDistance", m_SlowdownDistance);
  v.Field("m_FXSpot", m_FXSpot);
  v.Field("m_HealFX", m_HealFX);
  v.Field("m_SpawnFX", m_SpawnFX);
  v.Field("m_MergeFX", m_MergeFX);
}

void UnitAlly::Init(AllyGroup* group, int generatorIndex, int slotIndex,
                    const engine::Vector3& point) {
  m_Group = group;
  m_GeneratorIndex = generatorIndex;
  m_SlotIndex = slotIndex;
  m_Point = point;
}

AllyGroup* UnitAlly::GetGroup() const {
  return m_Group.get();
}

void UnitAlly::Update() {
  Unit::Update();
}

void UnitAlly::FixedUpdate() {
  // A unit in MOVE without a group gets no order here. The base step runs last, after this step's
  // Move or Stop.
  if (GetActionType() == ActionType::MOVE && m_Group)
    Move(m_Group->GetPosition(m_GeneratorIndex, m_Point), m_MoveSpeed, m_SlowdownDistance);
  else if (GetActionType() == ActionType::IDLE)
    Stop();
  Unit::FixedUpdate();
}

engine::Vector3 UnitAlly::Crowding() const {
  return m_Group ? RoomFrom(*m_Group) : engine::Vector3::zero();
}

void UnitAlly::OnTargetDied(Group* target) {
  Unit::OnTargetDied(target);
  // With m_Target empty, ChooseTargetUnit finds nobody and Engage returns null. The march resumes
  // only in the GAME phase.
  m_Target = nullptr;
  m_TargetUnit = nullptr;
  if (m_FSMManager && m_FSMManager->CurrentPhase() == GamePhase::GAME)
    ChangeAction(ActionType::MOVE);
}

bool UnitAlly::Heal(float percent) {
  // A heal the base refuses plays no effect.
  if (!Unit::Heal(percent))
    return false;
  if (m_FXSpot && m_HealFX)
    engine::Instantiate(*m_HealFX, m_FXSpot.get());
  return true;
}

void UnitAlly::OnTriggerEnter(engine::Collider& other) {
  TakeBulletHit(other, engine::Layers::NameToLayer(c_HurtingBulletLayer));
}

}  // namespace game
