#pragma once

#include <array>

#include "platform/assets/field_visitor.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Rigidbody;

// A shape that takes part in contacts: a sphere, or a capsule standing along y. In the
// ground plane both are circles of m_Radius; the height extent (sphere: centre.y ± radius,
// capsule: centre.y ± max(height / 2, radius)) decides whether two shapes really meet.
// A trigger (m_IsTrigger) does not push; it reports OnTriggerEnter to every active Behaviour
// of both objects (and of the body's object, for a shape on a child of its body) when another
// shape starts to overlap it in all three axes. Switching the
// collider off (SetEnabled(false)) or deactivating its object removes it from contacts
// from the next physics step on; switched on again, an overlap that still holds reports
// again. Without a Rigidbody on it or its parents the shape stands still unless its
// transform is moved.
class Collider final : public Behaviour {
 public:
  enum class Shape { SPHERE, CAPSULE };

  Shape m_Shape = Shape::SPHERE;
  Vector3 m_Center = Vector3::zero();  // in the object's local space
  float m_Radius = 0.5f;
  float m_Height = 2.0f;  // capsule only, end to end
  bool m_IsTrigger = false;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
  // The body this shape belongs to (on this object or a parent); null for a still shape.
  Rigidbody* attachedRigidbody() const;

  // World-space geometry, with the transform's scale applied.
  Vector3 worldCenter() const;
  float worldRadius() const;
  // Lowest (x) and highest (y) world height the shape covers.
  Vector2 verticalExtent() const;
};

template <>
struct EnumNames<Collider::Shape> {
  static constexpr std::array names{"SPHERE", "CAPSULE"};
};

}  // namespace engine
