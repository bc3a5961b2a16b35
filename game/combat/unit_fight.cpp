// The fighting steps every unit kind shares: engage the nearest unit of the target group,
// run at it until in reach, then strike or shoot at the kind's rate.
#include "game/base/feel_cues.h"
#include "game/combat/bullet.h"
#include "game/combat/close_combat.h"
#include "game/combat/distant_combat.h"
#include "game/combat/group.h"
#include "game/combat/unit.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr float kCrowdingWeight = 20;
// Bodies in a fight come no nearer than this gap, so each reads as a figure of its own.
constexpr float kPersonalGap = 0.35f;

engine::Vector3 Horizontal(engine::Vector3 v) {
  v.y = 0;
  return v;
}

}  // namespace

engine::Vector3 Unit::RoomFrom(const Group& group) const {
  engine::Vector3 away;
  if (!m_Collider)
    return away;
  const engine::Vector3 own = GetPosition();
  const float body = m_Collider->worldRadius();
  for (const NeighbourFinder::Neighbour& other : group.GetUnitsNear(own, body, kPersonalGap)) {
    if (other.unit == this || !other.unit->m_Collider || !other.unit->m_Collider->enabled())
      continue;
    const engine::Vector3 apart = Horizontal(own - other.position);
    const float distance = apart.magnitude();
    const float room = body + other.radius + kPersonalGap;
    if (distance < room && distance > 0)
      away += apart / distance * (room - distance);
  }
  return away;
}

bool Unit::ChooseTargetUnit() {
  m_TargetUnit = m_Target ? m_Target->GetNearestTarget(transform()->position()) : nullptr;
  return static_cast<bool>(m_TargetUnit);
}

Unit* Unit::Engage(float& attackTime, float attackRange, bool addDefenseOffset, float attackRate,
                   float attackMoveSpeed, float slowdownDistance) {
  if (m_IsBlocked || !ChooseTargetUnit())
    return nullptr;
  Unit* target = m_TargetUnit.get();
  const engine::Vector3 toTarget = Horizontal(target->GetPosition() - transform()->position());
  const float reach = attackRange + (addDefenseOffset ? target->m_DefenseOffset : 0.0f);
  // Room for the neighbours weighs more than the way on, so units slide round each other
  // and settle just clear of one another.
  const engine::Vector3 crowding = Crowding() * kCrowdingWeight;
  if (toTarget.magnitude() >= reach) {
    engine::Vector3 way = toTarget;
    if (way.magnitude() > slowdownDistance)
      way = way.normalized() * slowdownDistance;
    ChangeAnimation(Animation::RUN);
    Move(GetPosition() + way + crowding, attackMoveSpeed, slowdownDistance);
    return nullptr;
  }
  ChangeAnimation(Animation::ATTACK);
  if (crowding.sqrMagnitude() > 0)
    Move(GetPosition() + crowding, attackMoveSpeed, slowdownDistance);
  else
    Stop();
  m_DueTurn.reset();  // facing the target replaces this step's turn
  transform()->SetRotation(engine::Quaternion::LookRotation(toTarget.normalized()));
  if (engine::Time::time - attackTime <= attackRate)
    return nullptr;
  attackTime = engine::Time::time;
  return target;
}

void Unit::CloseAttack(CloseCombat& combat, float moveSpeed, float slowdownDistance) {
  Unit* target = Engage(combat.m_AttackTime, combat.m_AttackRange, true, combat.m_AttackRate,
                        moveSpeed, slowdownDistance);
  if (!target)
    return;
  if (combat.m_HitFXSpot && combat.m_HitFX)
    engine::Instantiate(*combat.m_HitFX, combat.m_HitFXSpot->position(),
                        combat.m_HitFXSpot->rotation());
  FeelCues::onCloseHit.Raise(target);
  target->Hit(m_Damage);
}

void Unit::DistantAttack(DistantCombat& combat, float moveSpeed, float slowdownDistance,
                         int bulletLayer) {
  Unit* target = Engage(combat.m_AttackTime, combat.m_AttackRange, false, combat.m_AttackRate,
                        moveSpeed, slowdownDistance);
  if (!target || !combat.m_BulletPrefab || !combat.m_BulletSpot)
    return;
  const engine::Vector3 start = combat.m_BulletSpot->position();
  Bullet* bullet =
      engine::Instantiate(*combat.m_BulletPrefab, start, engine::Quaternion::identity());
  bullet->Init(start, target->transform(), combat.m_BulletSpot->localPosition().y, bulletLayer,
               m_Damage);
  FeelCues::onArrowRelease.Raise(this);
}

void Unit::TakeBulletHit(engine::Collider& collider, int hurtingLayer) {
  engine::GameObject* other = collider.gameObject();
  if (other->layer() != hurtingLayer)
    return;
  Bullet* bullet = other->GetComponent<Bullet>();
  // A projectile already spent on another unit this step hurts nobody else.
  if (!bullet || other->IsBeingDestroyed())
    return;
  if (bullet->m_HitFX)
    engine::Instantiate(*bullet->m_HitFX, bullet->transform()->position(),
                        engine::Quaternion::identity());
  engine::Destroy(other);
  FeelCues::onArrowHit.Raise(this);
  Hit(bullet->GetDamage());
}

}  // namespace game
