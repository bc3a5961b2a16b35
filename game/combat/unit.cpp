/*
 * Moves, animates, hurts, heals and finally removes one unit of a fight. Move sets the body's
 * velocity and records a direction, which FixedUpdate turns into a rotation, at once or held back
 * until TakeDueTurn is called. Animation changes go into a queue that LateUpdate empties one
 * trigger at a time. Hit lowers the life and calls Die at zero; Die raises the death events and
 * ends in DieCoroutine, which destroys the object. The blocked flag and the DIE action gate these
 * paths: a blocked unit neither moves nor takes hits, and DIE is never left again.
 */
#include "game/combat/unit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/base/feel_cues.h"
#include "game/base/fsm_manager.h"
#include "game/camera_input/main_camera.h"
#include "game/combat/group.h"
#include "game/combat/life_bar.h"
#include "game/combat/worth_sign.h"
#include "platform/anim/animator.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/mesh/material.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

constexpr float kAnimationInterval = 0.25f;
constexpr float kTurnSpeed = 15;
constexpr float kShrinkDuration = 0.75f;
constexpr float kShrunkScale = 0.001f;
constexpr float kFootprintsHeight = 0.2f;
constexpr float kFootprintsMaxTwist = 15;

}  // namespace

// Hands over the settings only, after those of the base. Life and damage are not among them;
// SetLifeAndDamage fills them from the unit data and m_Level.
void Unit::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_UnitData", m_UnitData);
  v.Field("m_Rigidbody", m_Rigidbody);
  v.Field("m_Collider", m_Collider);
  v.Field("m_LifeBarPrefab", m_LifeBarPrefab);
  v.Field("m_Animator", m_Animator);
  v.Field("m_IdleTrigger", m_IdleTrigger);
  v.Field("m_WalkTrigger", m_WalkTrigger);
  v.Field("m_RunTrigger", m_RunTrigger);
  v.Field("m_AttackTrigger", m_AttackTrigger);
  v.Field("m_DieTrigger", m_DieTrigger);
  v.Field("m_WinTrigger", m_WinTrigger);
  v.Field("m_LifeBarOffset", m_LifeBarOffset);
  v.Field("m_Level", m_Level);
  v.Field("m_DefenseOffset", m_DefenseOffset);
  v.Field("m_DieDuration", m_DieDuration);
  v.Field("m_ActionType", m_ActionType);
  v.Field("m_DeathFX", m_DeathFX);
  v.Field("m_FootprintsPrefab", m_FootprintsPrefab);
  v.Field("m_FootprintsMat", m_FootprintsMat);
  v.Field("m_FootprintsOffset", m_FootprintsOffset);
  v.Field("m_FootprintsSize", m_FootprintsSize);
  v.Field("m_FootprintsDistance", m_FootprintsDistance);
}

void Unit::Awake() {
  if (MainCamera* camera = MainCamera::Instance())
    m_MainCameraTr = camera->transform();
  if (m_LifeBarPrefab) {
    m_LifeBar = engine::Instantiate(*m_LifeBarPrefab, transform());
    m_LifeBar->transform()->SetLocalPosition(engine::Vector3::up() * m_LifeBarOffset);
    if (WorthSign* sign = m_LifeBar->GetComponentInChildren<WorthSign>())
      sign->Show(m_Level);
  }
  if (m_FootprintsPrefab) {
    m_Footprints = engine::Instantiate(*m_FootprintsPrefab, transform());
    m_Footprints->main().startSize = m_FootprintsSize;
    m_Footprints->SetMaterial(m_FootprintsMat);
  }
  // Only warns: the unit still works, because ManageFootprints returns early for such a distance.
  if (m_FootprintsDistance <= 0)
    engine::Log::Warning("Unit \"" + gameObject()->name() +
                         "\": m_FootprintsDistance must be greater than 0 (is " +
                         std::to_string(m_FootprintsDistance) + "); it leaves no footprints");
  m_LastFootprintsPos = GetPosition();
  m_AnimationQueue.clear();
  m_FSMManager = FSMManager::Instance();
  FSMManager::onGamePhaseChanged.Add(this, &Unit::OnGamePhaseChanged);
}

// Drops the handlers that Awake and Attack registered, so neither event calls into a destroyed
// unit.
void Unit::OnDestroy() {
  if (m_Target)
    m_Target->onGroupDied.Remove(this, &Unit::OnTargetDied);
  FSMManager::onGamePhaseChanged.Remove(this, &Unit::OnGamePhaseChanged);
}

// Life and damage are looked up separately: a level missing from one table logs an error and
// leaves that value as it was, while the other is still set.
void Unit::SetLifeAndDamage(bool isClose) {
  if (!m_UnitData) {
    engine::Log::Error("Unit \"" + gameObject()->name() + "\": m_UnitData is not set");
    return;
  }
  const auto levelOf = [this](const std::vector<int>& table, const char* name) -> const int* {
    if (m_Level >= 0 && m_Level < static_cast<int>(table.size()))
      return &table[m_Level];
    engine::Log::Error("Unit \"" + gameObject()->name() + "\": m_Level " + std::to_string(m_Level) +
                       " has no entry in " + name + " of " + m_UnitData->path() + " (" +
                       std::to_string(table.size()) + " entries)");
    return nullptr;
  };
  const UnitData& data = *m_UnitData;
  // Current and maximum life are set together, so the unit starts at full life.
  if (const int* life = isClose ? levelOf(data.m_CloseUnitLife, "m_CloseUnitLife")
                                : levelOf(data.m_DistantUnitLife, "m_DistantUnitLife"))
    m_Life = m_LifeCount = *life;
  if (const int* damage = isClose ? levelOf(data.m_CloseUnitDamage, "m_CloseUnitDamage")
                                  : levelOf(data.m_DistantUnitDamage, "m_DistantUnitDamage"))
    m_Damage = *damage;
}

engine::Vector3 Unit::GetPosition() const {
  return m_Rigidbody ? m_Rigidbody->position() : transform()->position();
}

Group* Unit::GetTarget() const {
  return m_Target.get();
}
Unit* Unit::GetTargetUnit() const {
  return m_TargetUnit.get();
}
LifeBar* Unit::GetLifeBar() const {
  return m_LifeBar.get();
}
engine::ParticleSystem* Unit::GetFootprints() const {
  return m_Footprints.get();
}

// DIE is final: once it is stored, later calls, even for WIN, change nothing. ATTACK queues no
// animation here.
void Unit::ChangeAction(ActionType actionType) {
  if (m_ActionType == ActionType::DIE)
    return;
  switch (actionType) {
    case ActionType::IDLE:
      ChangeAnimation(Animation::IDLE);
      break;
    case ActionType::MOVE:
      ChangeAnimation(Animation::WALK);
      break;
    case ActionType::ATTACK:
      break;
    case ActionType::DIE:
      StartCoroutine(DieCoroutine());
      break;
    case ActionType::WIN:
      Stop();
      ChangeAnimation(Animation::WIN);
      break;
  }
  m_ActionType = actionType;
}

// Compares with the animation asked for last, not the one playing. WALK, WALK queues one trigger,
// but WALK, IDLE, WALK queues three, and the animator gets them in that order.
void Unit::ChangeAnimation(Animation animation) {
  if (animation == m_Animation)
    return;
  m_AnimationQueue.push_back(animation);
  m_Animation = animation;
}

const std::string& Unit::TriggerOf(Animation animation) const {
  switch (animation) {
    case Animation::WALK:
      return m_WalkTrigger;
    case Animation::RUN:
      return m_RunTrigger;
    case Animation::ATTACK:
      return m_AttackTrigger;
    case Animation::DIE:
      return m_DieTrigger;
    case Animation::WIN:
      return m_WinTrigger;
    case Animation::IDLE:
      break;
  }
  // Reached by IDLE, and by a value outside the enumeration.
  return m_IdleTrigger;
}

// Sends at most one trigger a frame and keeps them 0.25 s apart, so the last of three queued
// together goes out at least 0.5 s after the first.
void Unit::LateUpdate() {
  if (engine::Time::time - m_LastAnimTime < kAnimationInterval || m_AnimationQueue.empty())
    return;
  const Animation next = m_AnimationQueue.front();
  m_AnimationQueue.pop_front();
  // The entry is already off the queue, so a unit without an animator still empties it.
  if (m_Animator)
    m_Animator->SetTrigger(TriggerOf(next));
  m_LastAnimTime = engine::Time::time;
}

void Unit::Update() {
  if (m_ActionType == ActionType::DIE || !m_LifeBar || !m_MainCameraTr)
    return;
  engine::Transform* bar = m_LifeBar->transform();
  // Points the bar along the line from the camera through it. The bar hangs under the unit and
  // turns with it, so its world rotation is set again each frame.
  bar->SetRotation(engine::Quaternion::LookRotation(bar->position() - m_MainCameraTr->position(),
                                                    engine::Vector3::up()));
}

void Unit::FixedUpdate() {
  // A direction of length 0.1 or less is too short to turn towards.
  if (m_TargetDir.sqrMagnitude() <= 0.01f)
    return;
  m_DueTurn = m_TargetDir;
  if (!m_TurnHeld)
    TakeDueTurn();
}

void Unit::TakeDueTurn() {
  if (!m_DueTurn)
    return;
  const engine::Vector3 direction = *m_DueTurn;
  // Cleared before turning, so a second call in the same step does nothing and the step's turn is
  // made once.
  m_DueTurn.reset();
  engine::Transform* own = transform();
  own->SetRotation(engine::Quaternion::Lerp(
      own->rotation(), engine::Quaternion::LookRotation(direction, engine::Vector3::up()),
      engine::Time::fixedDeltaTime * kTurnSpeed));
}

// Clears the velocity only. m_TargetDir stays, so FixedUpdate goes on turning the unit towards its
// last direction of travel.
void Unit::Stop() {
  if (m_Rigidbody)
    m_Rigidbody->SetVelocity(engine::Vector3::zero());
}

// Full speed until slowdownDist, then slower in proportion: at speed 4 and slowdownDist 2, a unit
// 1 away moves at 2. A blocked unit returns before its velocity is touched, so it keeps the one it
// had.
void Unit::Move(const engine::Vector3& dest, float speed, float slowdownDist) {
  if (m_IsBlocked)
    return;
  m_TargetDir = dest - transform()->position();
  // Read before Normalize, which discards the length.
  const float distance = m_TargetDir.magnitude();
  m_TargetDir.Normalize();
  if (m_Rigidbody)
    m_Rigidbody->SetVelocity(m_TargetDir * speed * engine::Mathf::Clamp01(distance / slowdownDist));
  ManageFootprints();
}

void Unit::ManageFootprints() {
  // With a distance of zero or less, the loop below would never bring `remaining` down and would
  // not end.
  if (m_FootprintsDistance <= 0)
    return;
  engine::Transform* own = transform();
  const engine::Vector3 pending = own->position() - m_LastFootprintsPos;
  const engine::Vector3 direction = pending.normalized();
  float remaining = pending.magnitude();
  if (remaining <= m_FootprintsDistance)
    return;
  TakeDueTurn();  // the prints go beside the body as it stands turned
  do {
    // Advances by whole distances, so the rest carries over: 1.2 travelled at a distance of 0.5
    // gives two prints and leaves 0.2 for the next call.
    m_LastFootprintsPos += direction * m_FootprintsDistance;
    const engine::Vector3 side = own->right() * m_FootprintsOffset;
    const engine::Vector3 lift = engine::Vector3::up() * kFootprintsHeight;
    engine::EmitParams footprint;
    // Right prints twist by 0 to 15, left ones by -15 to 0, so the two sides mirror each other.
    if (m_IsFootprintsRight) {
      footprint.position = own->position() + side + lift;
      footprint.rotation = engine::Random::Range(0.0f, kFootprintsMaxTwist);
    } else {
      footprint.position = own->position() - side + lift;
      footprint.rotation = engine::Random::Range(-kFootprintsMaxTwist, 0.0f);
    }
    m_IsFootprintsRight = !m_IsFootprintsRight;
    if (m_Footprints)
      m_Footprints->Emit(footprint, 1);
    remaining -= m_FootprintsDistance;
  } while (remaining > m_FootprintsDistance);
}

// `target` must not be null, as it is used at once. OnTargetDied takes the handler off again when
// the group dies.
void Unit::Attack(Group* target) {
  m_Target = target;
  target->onGroupDied.Add(this, &Unit::OnTargetDied);
  ChangeAction(ActionType::ATTACK);
}

void Unit::OnTargetDied(Group* target) {
  target->onGroupDied.Remove(this, &Unit::OnTargetDied);
}

// Blocking also turns the collider off, and unblocking turns it on. The velocity is left alone.
void Unit::SetBlocked(bool isBlocked) {
  m_IsBlocked = isBlocked;
  if (m_Collider)
    m_Collider->SetEnabled(!isBlocked);
}

void Unit::SetLifeBar() {
  // Divides as floats: 3 of 4 gives 0.75, where integers would give 0.
  if (m_LifeBar)
    m_LifeBar->SetLifePercent(static_cast<float>(m_Life) / static_cast<float>(m_LifeCount));
}

// With a maximum of 10 and 0.3, life 5 becomes 8, and life 9 stops at 10. Both return true, since
// the result tells whether life was missing beforehand.
bool Unit::Heal(float percent) {
  const int before = m_Life;
  const int maximum = m_LifeCount;
  // Single precision on purpose: 10 × 0.3f gives exactly 3, where doubles give 4.
  const float gain = static_cast<float>(maximum) * percent;
  const std::int64_t healed = static_cast<std::int64_t>(m_Life) + engine::Mathf::CeilToInt(gain);
  m_Life = static_cast<int>(std::clamp<std::int64_t>(healed, 0, maximum));
  SetLifeBar();
  return before < maximum;
}

void Unit::Hit(int damage) {
  // A unit that already died (two projectiles in one physics step) must not die again.
  if (m_IsBlocked || m_ActionType == ActionType::DIE)
    return;
  // Subtracts in 64 bits so that extreme damage cannot overflow. Life 3 hit for 5 gives -2, is
  // raised to 0 and leads to Die.
  const std::int64_t left = static_cast<std::int64_t>(m_Life) - damage;
  m_Life = static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
  SetLifeBar();
  if (m_Life == 0)
    Die();
}

void Unit::Die() {
  if (m_IsBlocked)
    return;
  if (m_DeathFX)
    engine::Instantiate(*m_DeathFX, GetPosition(), engine::Quaternion::identity());
  Stop();
  // Listeners run before the action becomes DIE and before the collider and life bar go, so they
  // still find the unit's earlier action and its bar.
  FeelCues::onUnitDeath.Raise(this);
  onUnitDied.Raise(this);
  if (m_Collider)
    m_Collider->SetEnabled(false);
  if (m_LifeBar)
    engine::Destroy(m_LifeBar->gameObject());
  ChangeAction(ActionType::DIE);
}

// Waits m_DieDuration, then shrinks the unit over 0.75 s and destroys it. The DIE trigger queues
// behind those still waiting, so it may reach the animator late.
engine::Routine Unit::DieCoroutine() {
  ChangeAnimation(Animation::DIE);
  co_await engine::WaitForSeconds{m_DieDuration};
  engine::Transform* own = transform();
  const engine::Vector3 startScale = own->localScale();
  float t = 0;
  do {
    t += engine::Time::deltaTime / kShrinkDuration;
    // Scales from the size at the start, not the current one, so the factors don't compound:
    // frames of 0.375 s give 0.5005, then 0.001 of it.
    own->SetLocalScale(startScale * engine::Mathf::Lerp(1, kShrunkScale, t));
    co_await engine::NextFrame{};
  } while (t < 1);
  engine::Destroy(gameObject());
}

// Both end phases block the unit, after which Hit and Die return at once. MAIN_MENU changes only
// the animation, not the action.
void Unit::OnGamePhaseChanged(GamePhase, GamePhase newPhase) {
  switch (newPhase) {
    case GamePhase::WAIT_TO_FAILURE:
    case GamePhase::WAIT_TO_SUCCESS:
      SetBlocked(true);
      break;
    case GamePhase::MAIN_MENU:
      ChangeAnimation(Animation::IDLE);
      break;
    default:
      break;
  }
}

}  // namespace game
