#pragma once

#include "game/combat/bullet.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

// The fields of both distant-combat kinds: they keep their distance and shoot.
struct DistantCombat {
  float m_AttackRange = 6;  // horizontal firing distance
  float m_AttackRate = 1;   // seconds between shots
  engine::Ref<engine::Transform> m_BulletSpot;
  engine::Ref<Bullet> m_BulletPrefab;
  float m_AttackTime = 0;  // game time of the last shot

  void VisitDistantCombat(engine::FieldVisitor& v) {
    v.Field("m_AttackRange", m_AttackRange);
    v.Field("m_AttackRate", m_AttackRate);
    v.Field("m_BulletSpot", m_BulletSpot);
    v.Field("m_BulletPrefab", m_BulletPrefab);
  }
};

}  // namespace game
