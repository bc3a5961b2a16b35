#pragma once

#include <type_traits>

#include "game/combat/close_combat.h"
#include "game/combat/distant_combat.h"
#include "platform/assets/field_visitor.h"
#include "platform/physics/layers.h"

namespace game {

// What the four concrete kinds share: a side (UnitAlly or UnitEnemy) that decides how the
// unit moves and what hurts it, and a way of fighting (CloseCombat or DistantCombat) that
// decides its tables and its fighting step.
template <class Side, class Combat>
class UnitKind : public Side, public Combat {
 public:
  static constexpr bool kIsClose = std::is_same_v<Combat, CloseCombat>;

  void Visit(engine::FieldVisitor& v) override {
    Side::Visit(v);
    if constexpr (kIsClose)
      this->VisitCloseCombat(v);
    else
      this->VisitDistantCombat(v);
  }

  void Awake() override {
    Side::Awake();
    this->SetLifeAndDamage(kIsClose);
  }

  void FixedUpdate() override {
    // A fighting step mostly ends facing the target; nothing before that reads the rotation
    // but footprints, which take the turn first.
    this->HoldTurn(this->GetActionType() == Unit::ActionType::ATTACK);
    Side::FixedUpdate();
    if (this->GetActionType() == Unit::ActionType::ATTACK) {
      if constexpr (kIsClose)
        this->CloseAttack(*this, this->m_AttackMoveSpeed, this->m_SlowdownDistance);
      else
        this->DistantAttack(*this, this->m_AttackMoveSpeed, this->m_SlowdownDistance,
                            engine::Layers::NameToLayer(Side::c_OwnBulletLayer));
    }
    this->HoldTurn(false);
    this->TakeDueTurn();
  }
};

}  // namespace game
