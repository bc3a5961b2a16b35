#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/fx/particle_system.h"
#include "platform/routine/routine.h"

namespace game {

// The chest at the end of the path: closed and glowing until the last enemy group dies.
// Opening drives the animation pose itself over m_OpenDuration rather than letting it play,
// fires the burst once past m_OpenFXPercent of the way and stops the glow after its delay.
class Chest : public engine::Behaviour {
 public:
  static constexpr const char* c_OpenState = "Open_chest";
  // The opening holds just short of its end pose.
  static constexpr float kOpenPose = 0.99f;

  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::ParticleSystem> m_GlowFX;
  engine::Ref<engine::ParticleSystem> m_OpenFX;
  float m_OpenDuration = 1;
  float m_GlowFXStopDelay = 0;
  float m_OpenFXPercent = 0.5f;

  // Raised with the burst: the moment the chest's reward can leave it.
  using OnOpenBurst = engine::Event<>;
  OnOpenBurst onOpenBurst;

  void Visit(engine::FieldVisitor& v) override;

  void Open();

 private:
  engine::Routine OpenCoroutine();
  engine::Routine WaitAndStopGlowFX();
  void Pose(float normalizedTime);
};

}  // namespace game
