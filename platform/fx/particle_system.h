#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/assets/field_visitor.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/fx/emit_params.h"
#include "platform/fx/particle.h"
#include "platform/fx/particle_system_modules.h"
#include "platform/mesh/material.h"

namespace engine {

// Which way drawn particles face: the camera (VIEW), or along the system's own z axis
// (LOCAL: decals such as footprints lying on the ground).
enum class ParticleRenderAlignment { VIEW, LOCAL };

template <>
struct EnumNames<ParticleRenderAlignment> {
  static constexpr std::array names{"VIEW", "LOCAL"};
};

// A particle emitter simulated in world space. While playing it emits rateOverTime particles
// per second at its position, moving at startSpeed along its forward axis; non-looping
// systems stop emitting after `duration` and stop playing once their last particle died.
// Every frame (Update) particles move and age, and die when their lifetime is over.
// Stopping only ends emission: live particles finish their lives.
class ParticleSystem : public Behaviour {
 public:
  ParticleRenderAlignment m_RenderAlignment = ParticleRenderAlignment::VIEW;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  MainModule& main() { return m_Main; }
  const MainModule& main() const { return m_Main; }
  EmissionModule& emission() { return m_Emission; }
  ShapeModule& shape() { return m_Shape; }
  const EmissionModule& emission() const { return m_Emission; }
  // The renderer's material.
  Ref<Material> material() const { return m_Material; }
  void SetMaterial(Ref<Material> material) { m_Material = material; }

  // `withChildren` also plays / stops every particle system below this object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes the live particles.
  void Clear(bool withChildren = true);
  bool isPlaying() const { return m_Playing; }
  bool isEmitting() const { return m_Emitting; }
  // Seconds into the current emission cycle.
  float time() const { return m_Time; }

  void Emit(int count);
  void Emit(const EmitParams& params, int count);

  const std::vector<Particle>& particles() const { return m_Particles; }
  int particleCount() const { return static_cast<int>(m_Particles.size()); }

 private:
  template <class Action>
  void ForSelfAndChildren(bool withChildren, Action action);
  Particle MakeParticle(const EmitParams& params);
  float NextRandom();

  MainModule m_Main;
  EmissionModule m_Emission;
  ShapeModule m_Shape;
  Ref<Material> m_Material;

  bool m_Playing = false;
  bool m_Emitting = false;
  float m_Time = 0.0f;
  float m_EmitDebt = 0.0f;  // fraction of a particle owed by continuous emission
  // Private generator: effects never move the game's shared random sequence.
  std::uint32_t m_RandomState = 0x9E3779B9u;
  std::vector<Particle> m_Particles;
};

}  // namespace engine
