/*
 * Registers a shape with the scene's physics world from Awake to OnDestroy, and derives its
 * world-space geometry from the transform on every call, caching nothing.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void Collider::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Shape", m_Shape);
  v.Field("m_Center", m_Center);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
  v.Field("m_IsTrigger", m_IsTrigger);
}

void Collider::Awake() {
  scene()->Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDestroy() {
  if (auto* world = scene()->FindService<PhysicsWorld>())
    world->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponentInParent<Rigidbody>();
}

Vector3 Collider::worldCenter() const {
  return transform()->TransformPoint(m_Center);
}

float Collider::worldRadius() const {
  Vector3 scale = transform()->lossyScale();
  // The shape stays a circle on the ground, so the larger of the two ground scales counts; fabs
  // keeps a mirrored scale from turning the radius negative.
  return m_Radius * Mathf::Max(std::fabs(scale.x), std::fabs(scale.z));
}

Vector2 Collider::verticalExtent() const {
  float scaleY = std::fabs(transform()->lossyScale().y);
  float half = m_Radius * scaleY;
  // Height 2 and radius 0.5 at scale 1 give a half extent of 1; a height under 1 falls back to the
  // radius.
  if (m_Shape == Shape::CAPSULE)
    half = Mathf::Max(m_Height * 0.5f * scaleY, half);
  float centerY = worldCenter().y;
  return {centerY - half, centerY + half};
}

}  // namespace engine
