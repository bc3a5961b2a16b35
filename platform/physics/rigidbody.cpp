/*
 * Registers the body with the scene's physics world on Awake and withdraws it on destruction.
 * Position is read from the transform, so there is no second copy to keep in step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/assets/field_visitor.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace engine {

void Rigidbody::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Mass", m_Mass);
  v.Field("m_Drag", m_Drag);
  v.Field("m_IsKinematic", m_IsKinematic);
}

void Rigidbody::Awake() {
  scene()->Service<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDestroy() {
  if (auto* world = scene()->FindService<PhysicsWorld>())
    world->Remove(*this);
}

Vector3 Rigidbody::position() const {
  return transform()->position();
}

}  // namespace engine
