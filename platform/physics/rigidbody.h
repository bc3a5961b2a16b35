#pragma once

#include <optional>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace engine {

// A body moved by the physics world in the ground (x–z) plane. Its colliders (on this object
// or its children) become the body's shapes. The world picks it up at the first physics step
// after its creation and drops it at its teardown.
//
// Velocity: x and z drive the simulated body; y is not simulated and moves the transform's
// height directly by y × step every physics step. A kinematic body follows its velocity and
// MovePosition and is never pushed by others.
class Rigidbody final : public Behaviour {
 public:
  float m_Mass = 1.0f;
  float m_Drag = 0.0f;  // linear damping in the ground plane, per second
  bool m_IsKinematic = false;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  Vector3 velocity() const { return m_Velocity; }
  void SetVelocity(const Vector3& velocity) { m_Velocity = velocity; }
  // The body's position, which the world keeps equal to the transform's.
  Vector3 position() const;
  bool isKinematic() const { return m_IsKinematic; }
  void SetIsKinematic(bool kinematic) { m_IsKinematic = kinematic; }
  float mass() const { return m_Mass; }
  void SetMass(float mass) { m_Mass = mass; }

  // Moves the body to `position` during the next physics step: a kinematic body travels
  // there (pushing dynamic bodies on its way), a dynamic one is placed there.
  void MovePosition(const Vector3& position) { m_PendingMove = position; }

 private:
  friend class PhysicsWorld;
  Vector3 m_Velocity = Vector3::zero();
  std::optional<Vector3> m_PendingMove;
};

}  // namespace engine
