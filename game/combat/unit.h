#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "game/base/game_phase.h"
#include "game/combat/unit_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Material;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class FSMManager;
class Group;
class LifeBar;
struct CloseCombat;
struct DistantCombat;

// What every fighting unit shares: life and damage, the action machine, a rate-limited
// queue of animation triggers, steering by velocity, blocking, healing, hits and death.
class Unit : public engine::Behaviour {
 public:
  enum class ActionType : std::int32_t { IDLE = 0, MOVE = 1, ATTACK = 2, DIE = 3, WIN = 4 };
  enum class Animation : std::int32_t { IDLE = 0, WALK = 1, RUN = 2, ATTACK = 3, DIE = 4, WIN = 5 };

  using OnUnitDied = engine::Event<Unit* /*unit*/>;
  OnUnitDied onUnitDied;

  engine::Ref<UnitData> m_UnitData;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::Collider> m_Collider;
  engine::Ref<LifeBar> m_LifeBarPrefab;
  engine::Ref<engine::Animator> m_Animator;
  // The animator's trigger for each Animation.
  std::string m_IdleTrigger = "Idle";
  std::string m_WalkTrigger = "Walk";
  std::string m_RunTrigger = "Run";
  std::string m_AttackTrigger = "Attack";
  std::string m_DieTrigger = "Die";
  std::string m_WinTrigger = "Win";
  float m_LifeBarOffset = 2;
  int m_Level = 0;
  float m_DefenseOffset = 0;
  float m_DieDuration = 1;
  ActionType m_ActionType = ActionType::IDLE;
  engine::Ref<engine::GameObject> m_DeathFX;
  // A moving unit leaves prints alternately left and right of its path, one every
  // m_FootprintsDistance.
  engine::Ref<engine::ParticleSystem> m_FootprintsPrefab;
  engine::Ref<engine::Material> m_FootprintsMat;
  float m_FootprintsOffset = 0.2f;
  float m_FootprintsSize = 0.3f;
  float m_FootprintsDistance = 0.5f;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void ChangeAction(ActionType actionType);
  void Attack(Group* target);
  void SetBlocked(bool isBlocked);
  bool IsBlocked() const { return m_IsBlocked; }
  bool CanBeHealed() const { return m_Life < m_LifeCount; }
  // Adds ceiling(maximum life × percent); true when the unit was below its maximum.
  virtual bool Heal(float percent);
  virtual void Hit(int damage);
  virtual void Die();

  ActionType GetActionType() const { return m_ActionType; }
  Animation GetAnimation() const { return m_Animation; }
  int GetLife() const { return m_Life; }
  int GetLifeCount() const { return m_LifeCount; }
  int GetDamage() const { return m_Damage; }
  Group* GetTarget() const;
  Unit* GetTargetUnit() const;
  LifeBar* GetLifeBar() const;
  engine::ParticleSystem* GetFootprints() const;
  // Triggers waiting to be sent, oldest first.
  const std::deque<Animation>& GetAnimationQueue() const { return m_AnimationQueue; }
  // The physical position: the rigid body's, or the node's when there is none.
  engine::Vector3 GetPosition() const;

 protected:
  virtual void OnGamePhaseChanged(GamePhase oldPhase, GamePhase newPhase);
  virtual void OnTargetDied(Group* target);

  void Stop();
  void Move(const engine::Vector3& dest, float speed, float slowdownDist);
  // While held, a physics step's turn towards the last direction of travel waits until the
  // footprints read the rotation or the step ends: a fighting step that ends facing its target
  // replaces it whole, and then it is never worked out.
  void HoldTurn(bool hold) { m_TurnHeld = hold; }
  void TakeDueTurn();
  // How far and which way this unit must step in a fight to leave room round the bodies of
  // its own side near it; none by default, so only the army keeps its figures apart.
  virtual engine::Vector3 Crowding() const { return engine::Vector3::zero(); }
  // The step away from the bodies of `group`'s units that come too near this one.
  engine::Vector3 RoomFrom(const Group& group) const;
  // Life, maximum life and damage of this unit's level from the close or distant tables.
  void SetLifeAndDamage(bool isClose);

  // One physics step of fighting the target group, running at it at `moveSpeed` and slowing
  // down within `slowdownDistance` of it.
  void CloseAttack(CloseCombat& combat, float moveSpeed, float slowdownDistance);
  void DistantAttack(DistantCombat& combat, float moveSpeed, float slowdownDistance,
                     int bulletLayer);
  // Takes the hit of a projectile on `hurtingLayer` that touched this unit.
  void TakeBulletHit(engine::Collider& collider, int hurtingLayer);

  engine::Ref<FSMManager> m_FSMManager;
  engine::Ref<Group> m_Target;
  engine::Ref<Unit> m_TargetUnit;
  int m_Life = 0;
  int m_Damage = 0;
  int m_LifeCount = 0;

 private:
  void ChangeAnimation(Animation animation);
  void ManageFootprints();
  // Picks the nearest unit of the target group; false when there is none to fight.
  bool ChooseTargetUnit();
  // Runs at the engaged unit until it is in reach, then faces it; returns it when a strike
  // or shot is due in this step.
  Unit* Engage(float& attackTime, float attackRange, bool addDefenseOffset, float attackRate,
               float attackMoveSpeed, float slowdownDistance);
  void SetLifeBar();
  const std::string& TriggerOf(Animation animation) const;
  engine::Routine DieCoroutine();

  Animation m_Animation = Animation::IDLE;
  engine::Ref<engine::Transform> m_MainCameraTr;
  engine::Vector3 m_TargetDir;
  bool m_TurnHeld = false;
  std::optional<engine::Vector3> m_DueTurn;  // the direction to turn towards
  engine::Ref<LifeBar> m_LifeBar;
  bool m_IsBlocked = false;
  engine::Ref<engine::ParticleSystem> m_Footprints;
  bool m_IsFootprintsRight = false;
  engine::Vector3 m_LastFootprintsPos;
  float m_LastAnimTime = 0;
  std::deque<Animation> m_AnimationQueue;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Unit::ActionType> {
  static constexpr std::array names{"IDLE", "MOVE", "ATTACK", "DIE", "WIN"};
};
template <>
struct engine::EnumNames<game::Unit::Animation> {
  static constexpr std::array names{"IDLE", "WALK", "RUN", "ATTACK", "DIE", "WIN"};
};
