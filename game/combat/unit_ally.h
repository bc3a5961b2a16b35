#pragma once

#include "game/combat/unit.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

class AllyGroup;

// A unit of the player's army: it holds a slot in one of the army's two formations, runs
// after it while the army marches and is hurt by enemy projectiles.
class UnitAlly : public Unit {
 public:
  // Physics layers of the projectiles it fires and of those that hurt it.
  static constexpr const char* c_OwnBulletLayer = "AllyBullet";
  static constexpr const char* c_HurtingBulletLayer = "EnemyBullet";

  // UnitAlly
  float m_MoveSpeed = 4;
  float m_AttackMoveSpeed = 5;
  float m_SlowdownDistance = 1;
  engine::Ref<engine::Transform> m_FXSpot;
  engine::Ref<engine::GameObject> m_HealFX;
  engine::Ref<engine::GameObject> m_SpawnFX;
  engine::Ref<engine::GameObject> m_MergeFX;

  void Visit(engine::FieldVisitor& v) override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool Heal(float percent) override;
  // Called by the army right after placing the unit.
  virtual void Init(AllyGroup* group, int generatorIndex, int slotIndex,
                    const engine::Vector3& point);
  int GetSlotIndex() const { return m_SlotIndex; }
  int GetGeneratorIndex() const { return m_GeneratorIndex; }
  engine::Vector3 GetPoint() const { return m_Point; }
  AllyGroup* GetGroup() const;

 protected:
  void OnTargetDied(Group* target) override;
  engine::Vector3 Crowding() const override;

 private:
  engine::Ref<AllyGroup> m_Group;
  int m_GeneratorIndex = 0;
  int m_SlotIndex = 0;
  engine::Vector3 m_Point;
};

}  // namespace game
