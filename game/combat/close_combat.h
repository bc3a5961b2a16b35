#pragma once

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

// The fields of both close-combat kinds: they run at their target and strike it.
struct CloseCombat {
  float m_AttackRange = 1;  // horizontal, plus the target's m_DefenseOffset
  float m_AttackRate = 1;   // seconds between strikes
  engine::Ref<engine::Transform> m_HitFXSpot;
  engine::Ref<engine::GameObject> m_HitFX;
  float m_AttackTime = 0;  // game time of the last strike

  void VisitCloseCombat(engine::FieldVisitor& v) {
    v.Field("m_AttackRange", m_AttackRange);
    v.Field("m_AttackRate", m_AttackRate);
    v.Field("m_HitFXSpot", m_HitFXSpot);
    v.Field("m_HitFX", m_HitFX);
  }
};

}  // namespace game
