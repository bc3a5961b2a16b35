/*
 * Runs a particle emitter from its settings. Play starts the clock, and Update then ages and moves
 * the live particles, drops the expired ones and turns elapsed time into new ones through Emit,
 * which builds each in MakeParticle. Emit can also be called directly, playing or not, under the
 * same maxParticles cap. Emitting and playing are separate flags: a non-looping system left to run
 * out stops emitting first and counts as playing until its last particle is gone.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace engine {

void ParticleSystem::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_StartColor", m_Main.startColor);
  v.Field("m_StartSize", m_Main.startSize);
  v.Field("m_StartLifetime", m_Main.startLifetime);
  v.Field("m_StartSpeed", m_Main.startSpeed);
  v.Field("m_Duration", m_Main.duration);
  v.Field("m_Loop", m_Main.loop);
  v.Field("m_PlayOnAwake", m_Main.playOnAwake);
  v.Field("m_MaxParticles", m_Main.maxParticles);
  v.Field("m_RateOverTime", m_Emission.rateOverTime);
  v.Field("m_ShapeAngle", m_Shape.angle);
  v.Field("m_Material", m_Material);
  v.Field("m_RenderAlignment", m_RenderAlignment);
}

void ParticleSystem::Awake() {
  if (m_Main.playOnAwake)
    Play(false);
}

template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    // A system already emitting keeps its clock and debt. One that has only finished emitting
    // starts a new cycle beside its remaining particles.
    if (system.m_Emitting)
      return;
    system.m_Playing = true;
    system.m_Emitting = true;
    system.m_Time = 0.0f;
    system.m_EmitDebt = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    system.m_Playing = false;
    system.m_Emitting = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

void ParticleSystem::Update() {
  const float deltaTime = Time::deltaTime;
  // One pass over the particles: each ages and moves, and the living close up in order.
  auto living = m_Particles.begin();
  for (Particle& particle : m_Particles) {
    particle.age += deltaTime;
    particle.position += particle.velocity * deltaTime;
    if (particle.age >= particle.lifetime)
      continue;
    if (&*living != &particle)
      *living = particle;
    ++living;
  }
  m_Particles.erase(living, m_Particles.end());

  if (m_Emitting) {
    float emittingTime = deltaTime;
    if (!m_Main.loop && m_Time + deltaTime >= m_Main.duration) {
      // Only the part of the frame before the end emits: with duration 5, m_Time 4.9 and a frame
      // of 0.3, that is 0.1 seconds.
      emittingTime = std::max(0.0f, m_Main.duration - m_Time);
      m_Emitting = false;
    }
    m_Time += deltaTime;
    if (m_Main.loop && m_Main.duration > 0.0f)
      m_Time = std::fmod(m_Time, m_Main.duration);
    m_EmitDebt += std::max(0.0f, m_Emission.rateOverTime) * emittingTime;
    int due = Mathf::ClampToInt(m_EmitDebt);
    // What is subtracted is what was asked of Emit, not what fitted under the cap, so a full
    // system builds up no backlog.
    m_EmitDebt -= static_cast<float>(due);
    Emit(due);
  }
  if (m_Playing && !m_Emitting && m_Particles.empty())
    m_Playing = false;
}

void ParticleSystem::Emit(int count) {
  Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  // Measured once, before the loop adds particles: with 998 of 1000 alive, a count of 5 adds 2.
  int room = std::max(0, m_Main.maxParticles - particleCount());
  for (int i = 0; i < std::min(count, room); ++i)
    m_Particles.push_back(MakeParticle(params));
}

Particle ParticleSystem::MakeParticle(const EmitParams& params) {
  Particle particle;
  particle.position = params.position.value_or(transform()->position());
  if (params.velocity) {
    particle.velocity = *params.velocity;
  } else if (m_Shape.angle > 0.0f) {
    // Evenly over the cone's cap: the cosine of the tilt is uniform.
    const float tilt =
        std::acos(1.0f - NextRandom() * (1.0f - std::cos(m_Shape.angle * Mathf::Deg2Rad)));
    const float turn = NextRandom() * 2.0f * Mathf::PI;
    // A unit vector about +z, the forward axis before rotation. With angle 60 the random cosine
    // runs from 1 down to 0.5, so the tilt runs from 0 to 60 degrees.
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                        std::cos(tilt)};
    particle.velocity = transform()->rotation() * local * m_Main.startSpeed;
  } else {
    particle.velocity = transform()->forward() * m_Main.startSpeed;
  }
  if (params.rotation3D)
    particle.rotation3D = *params.rotation3D;
  else if (params.rotation)
    particle.rotation3D = {0.0f, 0.0f, *params.rotation};
  particle.size = params.startSize.value_or(m_Main.startSize);
  // In the last emitting frame of a non-looping system m_Time can pass the duration, giving a
  // cycle above 1, which a gradient reads as its last key.
  float cycle = m_Main.duration > 0.0f ? m_Time / m_Main.duration : 0.0f;
  particle.color =
      params.startColor ? *params.startColor : m_Main.startColor.Evaluate(cycle, NextRandom());
  particle.lifetime = params.startLifetime.value_or(m_Main.startLifetime);
  return particle;
}

float ParticleSystem::NextRandom() {
  // xorshift32
  std::uint32_t x = m_RandomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  m_RandomState = x;
  // The top 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
  return static_cast<float>(x >> 8) / static_cast<float>(0xFFFFFF);
}

}  // namespace engine
