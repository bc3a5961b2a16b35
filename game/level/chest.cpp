/*
 * Opens the chest by setting its animation pose frame by frame. Open starts two independent
 * coroutines: one advances the pose and fires the burst, the other stops the glow after its delay.
 */
#include "game/level/chest.h"

#include "game/base/feel_cues.h"
#include "platform/assets/field_visitor.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"

namespace game {

void Chest::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Animator", m_Animator);
  v.Field("m_GlowFX", m_GlowFX);
  v.Field("m_OpenFX", m_OpenFX);
  v.Field("m_OpenDuration", m_OpenDuration);
  v.Field("m_GlowFXStopDelay", m_GlowFXStopDelay);
  v.Field("m_OpenFXPercent", m_OpenFXPercent);
}

void Chest::Open() {
  StartCoroutine(OpenCoroutine());
  StartCoroutine(WaitAndStopGlowFX());
}

void Chest::Pose(float normalizedTime) {
  if (m_Animator)
    m_Animator->Play(c_OpenState, 0, normalizedTime);
}

engine::Routine Chest::OpenCoroutine() {
  bool burstFired = false;
  // Speed 0: the pose moves only when this routine moves it.
  if (m_Animator)
    m_Animator->SetSpeed(0);
  Pose(0);
  float t = 0;
  while (t < 1) {
    // With a duration of 2 and a frame of 0.1 seconds, t grows by 0.05, so the opening takes about
    // 40 frames.
    t += engine::Time::deltaTime / m_OpenDuration;
    // The test uses t before clamping, so a long frame that jumps from 0.4 to 1.3 still fires the
    // burst.
    if (!burstFired && t > m_OpenFXPercent) {
      burstFired = true;
      FeelCues::onChestOpened.Raise();
      onOpenBurst.Raise();
      if (m_OpenFX)
        m_OpenFX->Play(true);
    }
    Pose(engine::Mathf::Clamp(t, 0.0f, kOpenPose));
    co_await engine::NextFrame{};
  }
  Pose(kOpenPose);
}

engine::Routine Chest::WaitAndStopGlowFX() {
  co_await engine::WaitForSeconds{m_GlowFXStopDelay};
  if (m_GlowFX)
    m_GlowFX->Stop(true);
}

}  // namespace game
