/*
 * Moves the camera rig by game phase: in the menu, in play and while waiting for success it eases
 * toward the target plus an offset, on the end screens it circles the target, and in other phases
 * it holds still. Easing, orbit and snap share one offset, so a new framing radius affects them
 * all. A fixed step does nothing until both the phase source and a target exist.
 */
#include "game/camera_input/main_camera.h"

#include "game/base/fsm_manager.h"
#include "platform/assets/field_visitor.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"

namespace game {
namespace {

constexpr float kFollowSpeed = 2;  // share of the remaining way closed per second

}  // namespace

void MainCamera::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_Camera", m_Camera);
  v.Field("m_CornerTr", m_CornerTr);
  v.Field("m_CornerZDistance", m_CornerZDistance);
  v.Field("m_InGameOffset", m_InGameOffset);
  v.Field("m_InGameRot", m_InGameRot);
  v.Field("m_EndRotSpeed", m_EndRotSpeed);
  v.Field("m_FitRadius", m_FitRadius);
  v.Field("m_Target", m_Target);
}

void MainCamera::Awake() {
  m_FSMManager = FSMManager::Instance();
}

void MainCamera::SetTarget(engine::GameObject* targetTr) {
  m_Target = targetTr;
}

void MainCamera::FrameRadius(float radius) {
  m_FramedRadius = radius;
}

engine::Vector3 MainCamera::Offset() const {
  // Scales the offset in proportion to the framed radius: 10 framed with a fit radius of 5 turns
  // {0, 12, -10} into {0, 24, -20}. The test also keeps a zero m_FitRadius out of the division.
  if (m_FramedRadius <= 0 || m_FitRadius <= 0)
    return m_InGameOffset;
  return m_InGameOffset * (m_FramedRadius / m_FitRadius);
}

void MainCamera::SnapToTarget() {
  if (!m_Target)
    return;
  transform()->SetPosition(m_Target->transform()->position() + Offset());
  transform()->SetRotation(engine::Quaternion::Euler(m_InGameRot));
}

engine::GameObject* MainCamera::GetTopRightCorner() const {
  return m_CornerTr.get();
}

void MainCamera::FixedUpdate() {
  if (!m_FSMManager || !m_Target)
    return;
  engine::Transform* own = transform();
  const engine::Vector3 target = m_Target->transform()->position();
  const float step = engine::Time::deltaTime;
  switch (m_FSMManager->CurrentPhase()) {
    case GamePhase::MAIN_MENU:
    case GamePhase::GAME:
    // The won level's chest is framed while it opens.
    case GamePhase::WAIT_TO_SUCCESS:
      // The share is taken of what is left, so the camera slows as it nears: a step of 0.02 closes
      // 0.04 of the gap.
      own->SetPosition(
          engine::Vector3::Lerp(own->position(), target + Offset(), kFollowSpeed * step));
      own->SetRotation(engine::Quaternion::Lerp(
          own->rotation(), engine::Quaternion::Euler(m_InGameRot), kFollowSpeed * step));
      break;
    case GamePhase::SUCCESS:
    case GamePhase::FAILURE:
      m_RotAngle += step * m_EndRotSpeed;
      // The position comes first because the look direction below is measured from the place just
      // set.
      own->SetPosition(target +
                       engine::Quaternion::AngleAxis(m_RotAngle, engine::Vector3::up()) * Offset());
      own->SetRotation(
          engine::Quaternion::LookRotation(target - own->position(), engine::Vector3::up()));
      break;
    default:
      break;
  }
}

void MainCamera::LateUpdate() {
  if (!m_Camera || !m_CornerTr)
    return;
  m_CornerTr->transform()->SetPosition(
      m_Camera->ViewportToWorldPoint(engine::Vector3(1, 1, m_CornerZDistance)));
}

}  // namespace game
