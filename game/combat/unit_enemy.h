#pragma once

#include "game/combat/unit.h"

namespace game {

// A unit of an enemy group: it stands still until attacked, pays a currency reward when it
// dies and celebrates when the army is destroyed.
class UnitEnemy : public Unit {
 public:
  // Physics layers of the projectiles it fires and of those that hurt it.
  static constexpr const char* c_OwnBulletLayer = "EnemyBullet";
  static constexpr const char* c_HurtingBulletLayer = "AllyBullet";

  // UnitEnemy
  float m_AttackMoveSpeed = 4;
  float m_SlowdownDistance = 1;
  int m_SCReward = 1;
  int m_HCReward = 0;

  void Visit(engine::FieldVisitor& v) override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Die() override;

 protected:
  void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase) override;
  void OnTargetDied(Group* target) override;
};

}  // namespace game
